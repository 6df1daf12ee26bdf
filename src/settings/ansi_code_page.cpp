#include "settings/ansi_code_page.h"

#include <windows.h>

namespace settings {

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace settings
