// The handlers the definitions bind, as the definitions name them. The
// handlers live with the windows they serve (backdrop/, content/) and
// include this header; the definitions need no more than these signatures,
// so forms never includes a handler's folder.
#pragma once

#include <string>

// The backdrop window.
// Sets the caption, paints the scroll and loads the content window over it.
void OnBackdropCreated();
// Brings the content window to the backdrop's new position.
void OnBackdropPositionChanged();

// The content window: set-up when it is created.
void OnContentCreated();

// The three ways the announcement ends: the close button, the end of the
// display time, and a close request to the content window (Esc, log-off).
void OnCloseClicked();
void OnAutoCloseTick();
bool OnContentCanClose();

// The link label: a release of the left button over its drawn text opens
// the configured address in the browser Windows registers for the Start
// menu. Reads the address, the browser and its command afresh each time.
// Always answers false: the release is consumed.
bool OnLinkReleased(int x, int y, int keys);
// A screen reader's default action on the link: what a click does.
void OnLinkActivated();
// The address a click on the link would open now: the link's value for a
// screen reader.
std::string LinkAddressNow();

// What a screen reader reads of the content window, an alert: the title as
// its name and the body text as its description, as the labels show them.
std::string ContentTitleText();
std::string ContentBodyText();
