// program_identity FILE: what Windows reads of a program's identity, as
// JSON: its version resource through GetFileVersionInfoA (the fixed file
// and product versions, the language blocks it lists and each block's
// strings, as hex of the ANSI bytes VerQueryValueA gives), its application
// manifest's bytes (hex), and whether an activation context can be made from
// that manifest, as Windows makes one when it starts the program.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* StringNames[] = {"CompanyName",  "FileDescription", "FileVersion",   "InternalName",
                                       "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};

std::string Hex(const void* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string VersionOf(DWORD high, DWORD low) {
    char text[64];
    std::snprintf(text, sizeof(text), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                  static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                  static_cast<unsigned long>(LOWORD(low)));
    return text;
}

void PrintVersionResource(const char* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, block.data())) {
        std::printf("\"version\": null");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    std::printf("\"version\": {");
    if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
        std::printf("\"file\": \"%s\", \"product\": \"%s\", ",
                    VersionOf(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str(),
                    VersionOf(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    }
    struct Translation {
        WORD Language;
        WORD CodePage;
    };
    Translation* translations = nullptr;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length)) {
        length = 0;
    }
    std::printf("\"blocks\": {");
    for (UINT i = 0; i < length / sizeof(Translation); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "%04x%04x", translations[i].Language, translations[i].CodePage);
        std::printf("%s\"%s\": {", i ? ", " : "", name);
        bool first = true;
        for (const char* key : StringNames) {
            const std::string query = std::string("\\StringFileInfo\\") + name + "\\" + key;
            char* value = nullptr;
            UINT valueLength = 0;
            if (VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &valueLength) &&
                value != nullptr) {
                std::printf("%s\"%s\": \"%s\"", first ? "" : ", ", key, Hex(value, std::strlen(value)).c_str());
                first = false;
            }
        }
        std::printf("}");
    }
    std::printf("}}");
}

void PrintManifest(const char* path) {
    const HMODULE image = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC found = image ? FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) : nullptr;
    const HGLOBAL loaded = found ? LoadResource(image, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes != nullptr) {
        std::printf("\"manifest\": \"%s\"", Hex(bytes, SizeofResource(image, found)).c_str());
    } else {
        std::printf("\"manifest\": null");
    }
    if (image) FreeLibrary(image);

    ACTCTXA context = {};
    context.cbSize = sizeof(context);
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path;
    context.lpResourceName = MAKEINTRESOURCEA(1);
    const HANDLE made = CreateActCtxA(&context);
    if (made == INVALID_HANDLE_VALUE) {
        std::printf(", \"activation_context\": false, \"error\": %lu", GetLastError());
    } else {
        std::printf(", \"activation_context\": true");
        ReleaseActCtx(made);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_identity FILE\n");
        return 2;
    }
    std::printf("{");
    PrintVersionResource(argv[1]);
    std::printf(", ");
    PrintManifest(argv[1]);
    std::printf("}\n");
    return 0;
}
