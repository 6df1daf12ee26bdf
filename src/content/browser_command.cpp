#include "content/browser_command.h"

#include <windows.h>

#include "content/registry_text.h"

const char StartMenuInternetKey[] = "SOFTWARE\\Clients\\StartMenuInternet\\";

namespace {

constexpr char DefaultBrowserName[] = "IEXPLORE.EXE";
constexpr char DefaultBrowserCommand[] = "C:\\Program Files\\Internet Explorer\\iexplore.exe";

}  // namespace

BrowserCommand ReadBrowserCommand() {
    BrowserCommand browser;
    // The trailing backslashes select each key's default value.
    browser.Name = ReadRegistryText(HKEY_LOCAL_MACHINE, StartMenuInternetKey, DefaultBrowserName,
                                    &browser.NameFellBack);
    browser.CommandPath = std::string(StartMenuInternetKey) + browser.Name + "\\shell\\open\\command\\";
    browser.Command = ReadRegistryText(HKEY_LOCAL_MACHINE, browser.CommandPath, DefaultBrowserCommand,
                                       &browser.CommandFellBack);
    return browser;
}
