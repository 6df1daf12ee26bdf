// The body text read from notice.txt beside a copy of this test program,
// in a child process (the file's place depends on the program's folder).
#include "content/body_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "child_process.h"

namespace {

using testsupport::FromHex;
using testsupport::ToHex;

class ProgramWithBody : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::MakeTemporaryFolder("-正文");
        program_ = folder_ + "\\body.exe";
        ASSERT_TRUE(CopyFileA(testsupport::OwnPath().c_str(), program_.c_str(), FALSE));
    }
    void TearDown() override { testsupport::RemoveFolder(folder_); }

    std::string Body() const {
        const testsupport::ChildResult result = testsupport::RunChild(program_, {"--load-body"});
        EXPECT_EQ(result.ExitCode, 0u);
        std::string line = result.Output.substr(0, result.Output.find_first_of("\r\n"));
        return FromHex(line);
    }
    std::string NoticePath() const { return folder_ + "\\notice.txt"; }

    std::string folder_;
    std::string program_;
};

struct BodyCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
};

TEST_F(ProgramWithBody, TextIsTheBytesUpToTheFirstZero) {
    const BodyCase cases[] = {
        {"plain", "第一行\r\n第二行", "第一行\r\n第二行"},
        {"empty file", "", ""},
        {"zero byte first", std::string("\0after", 6), ""},
        {"zero byte inside", std::string("前半\0后半", 9), "前半"},
        {"bytes that are not GBK", "\xFF\xFE\x80\x81", "\xFF\xFE\x80\x81"},  // taken as they are
        {"only ampersands", "&&&&", "&&&&"},
    };
    for (const BodyCase& c : cases) {
        testsupport::WriteFile(NoticePath(), c.Bytes);
        EXPECT_EQ(ToHex(Body()), ToHex(c.Text)) << c.Name;
    }
}

// notice.txt as each editor may save it, and the GBK text the label shows.
TEST_F(ProgramWithBody, EachEncodingGivesTheTextNoticeShows) {
    const std::string text = "各位同事：\r\n明天开会。";
    const std::string utf8 =
        "\xE5\x90\x84\xE4\xBD\x8D\xE5\x90\x8C\xE4\xBA\x8B\xEF\xBC\x9A\r\n"
        "\xE6\x98\x8E\xE5\xA4\xA9\xE5\xBC\x80\xE4\xBC\x9A\xE3\x80\x82";
    const std::string mark = "\xEF\xBB\xBF";
    const BodyCase cases[] = {
        {"gbk", text, text},
        {"utf-8 with a mark", mark + utf8, text},
        {"utf-8 without a mark", utf8, text},
        // Up to the first zero byte, taken as GBK: as before.
        {"utf-16 le with a mark", "\xFF\xFE\x04\x54\x4D\x4F\x0C\x54\x8B\x4E\x1A\xFF\x0D\x00\x0A\x00",
         "\xFF\xFE\x04\x54\x4D\x4F\x0C\x54\x8B\x4E\x1A\xFF\x0D"},
        {"gbk 联通, well-formed as no UTF-8", "联通", "联通"},
        {"gbk 中文, two two-byte UTF-8 sequences", "中文", "中文"},
        {"utf-8 cut inside a character, no mark: taken as GBK", "\xE4\xB8\xBB\xE4\xB8", "\xE4\xB8\xBB\xE4\xB8"},
        {"utf-8 cut inside a character, with a mark", mark + "\xE4\xB8\xBB\xE4\xB8", "主?"},
        {"a character GBK lacks", "\xE4\xB8\xBB\xE0\xB8\x81", "主?"},
        {"a mark and nothing else", mark, ""},
        {"a mark, then a zero byte", mark + std::string("\0\xE4\xB8\xBB", 4), ""},
    };
    for (const BodyCase& c : cases) {
        testsupport::WriteFile(NoticePath(), c.Bytes);
        EXPECT_EQ(ToHex(Body()), ToHex(c.Text)) << c.Name;
    }
}

TEST_F(ProgramWithBody, MissingFileGivesEmptyText) { EXPECT_EQ(Body(), ""); }

TEST_F(ProgramWithBody, FileOpenForWritingElsewhereGivesEmptyText) {
    testsupport::WriteFile(NoticePath(), "正在编辑");
    HANDLE writer = CreateFileA(NoticePath().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Body(), "");
    CloseHandle(writer);
    EXPECT_EQ(Body(), "正在编辑");
}

TEST_F(ProgramWithBody, FileOpenForReadingElsewhereIsStillRead) {
    testsupport::WriteFile(NoticePath(), "只读打开");
    HANDLE reader = CreateFileA(NoticePath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Body(), "只读打开");
    CloseHandle(reader);
}

TEST_F(ProgramWithBody, LargeFileIsReadWhole) {
    // Every byte value but zero, so that a byte out of place or changed shows.
    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(1 + (i + i / 255) % 255);
    testsupport::WriteFile(NoticePath(), large);
    const std::string body = Body();
    EXPECT_EQ(body.size(), large.size());
    const auto differ = std::mismatch(body.begin(), body.end(), large.begin(), large.end());
    EXPECT_TRUE(differ.first == body.end() && differ.second == large.end())
        << "the body differs from the file from byte " << (differ.first - body.begin()) << " on";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--load-body") {
        std::printf("%s\n", ToHex(LoadBodyText()).c_str());
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
