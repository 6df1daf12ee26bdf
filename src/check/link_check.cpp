#include "check/link_check.h"

#include <windows.h>

#include <cstring>

#include "content/browser_command.h"
#include "forms/setting_keys.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/trace.h"

namespace check {
namespace {

bool StartsWithIgnoringCase(const std::string& text, const char* start) {
    const std::size_t length = std::strlen(start);
    return text.size() >= length &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(length), start,
                          static_cast<int>(length)) == CSTR_EQUAL;
}

std::string BrowserNote(const BrowserCommand& browser, const std::string& address) {
    std::string note = Format("A click on the link starts \"%s\" with \"%s\" as its parameters.",
                              browser.Command.c_str(), toolkit::ExcerptOf(address, 60).Text);
    if (browser.NameFellBack) {
        note += Format(" No browser is registered for the Start menu (HKEY_LOCAL_MACHINE\\%s %s): notice takes "
                       "%s.", StartMenuInternetKey, browser.NameFellBack, browser.Name.c_str());
    }
    if (!browser.CommandFellBack) {
        return note + Format(" The command is read from HKEY_LOCAL_MACHINE\\%s.", browser.CommandPath.c_str());
    }
    note += Format(" HKEY_LOCAL_MACHINE\\%s %s: notice starts Internet Explorer's usual path instead",
                   browser.CommandPath.c_str(), browser.CommandFellBack);
    return note + (GetFileAttributesA(browser.Command.c_str()) == INVALID_FILE_ATTRIBUTES
                       ? ", which is not there: the click opens nothing."
                       : ".");
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

void CheckLink(const std::string& folder, const std::vector<IniLine>& lines, Report& report) {
    const std::string file = settings::SettingsFileIn(folder);
    if (!settings::IsYes(settings::ReadSettingFrom(file, ShowLinkKey.Section, ShowLinkKey.Key, ShowLinkKey.Default))) {
        return;
    }
    const std::string address =
        settings::ReadSettingFrom(file, LinkAddressKey.Section, LinkAddressKey.Key, LinkAddressKey.Default);
    if (!IsWebAddress(address)) {
        AddFallback(report, "config.ini", LineOf(lines, LinkAddressKey.Section, LinkAddressKey.Key),
                    Format("[%s] %s=\"%s\" is no http:// or https:// address: the browser is given it as it "
                           "stands, and may open no web page, or a file. Write the whole address, starting with "
                           "http:// or https://.",
                           LinkAddressKey.Section, LinkAddressKey.Key, toolkit::ExcerptOf(address, 60).Text));
    }
    report.Notes.push_back(BrowserNote(ReadBrowserCommand(), address));
}

}  // namespace check
