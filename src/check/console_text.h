// What notice-check prints, in the code page the reader's console shows.
// Its own texts are GBK, and so are the settings, body words and paths it
// quotes on the Chinese Windows it is made for; a console switched to
// another code page (chcp 65001, chcp 437) would show those bytes garbled.
#pragma once

#include <cstdio>
#include <string>

namespace check {

// The code page of everything notice-check composes.
constexpr unsigned TextCodePage = 936;

// `text` (GBK) in `codePage`. Unchanged when that is GBK itself or when the
// conversion fails; a character `codePage` lacks shows as '?'.
std::string InCodePage(const std::string& text, unsigned codePage);

// The code page to write `stream` in: the console's output code page when
// the stream is a console, otherwise GBK, so that a file or a pipe gets the
// bytes as notice reads them.
unsigned OutputCodePageOf(FILE* stream);

// Writes `text` (GBK) to `stream` as its reader is to see it: to a console
// in the console's output code page, straight to the console; to a file or
// a pipe as the GBK bytes, through the stream.
void WriteShown(const std::string& text, FILE* stream);

}  // namespace check
