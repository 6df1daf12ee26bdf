#include <string>

#include "forms/forms.h"
#include "forms/handlers.h"
#include "toolkit/toolkit.h"

std::string ContentTitleText() { return toolkit::LabelCaption(ContentWindow, TitleLabelName); }

std::string ContentBodyText() { return toolkit::LabelCaption(ContentWindow, BodyLabelName); }
