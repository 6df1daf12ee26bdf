// The browser a click on the link starts: the one registered for the Start
// menu, read afresh from the registry each time.
#pragma once

#include <string>

struct BrowserCommand {
    std::string Name;     // the browser's name under StartMenuInternet
    const char* NameFellBack = nullptr;     // why the built-in name, or nullptr
    std::string CommandPath;                // the registry path the command is read from
    std::string Command;  // the file ShellExecuteA is given, quotes and all
    const char* CommandFellBack = nullptr;  // why the built-in command, or nullptr
};

// HKLM\SOFTWARE\Clients\StartMenuInternet's default value names the
// browser ("IEXPLORE.EXE" when it cannot be read), and that browser's
// shell\open\command default value the command (Internet Explorer's path
// when it cannot be read).
BrowserCommand ReadBrowserCommand();

// The key path above, for telling an administrator where to look.
extern const char StartMenuInternetKey[];
