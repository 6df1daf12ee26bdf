#include "check/shown_check.h"

#include "backdrop/layered_image_painter.h"
#include "check/body_check.h"
#include "check/body_fit_check.h"
#include "check/font_check.h"
#include "check/label_layout.h"
#include "check/link_check.h"
#include "check/sheet_check.h"
#include "toolkit/unique_handles.h"

namespace check {

void CheckWhatShows(const std::string& folder, const std::vector<IniLine>& lines, Report& report) {
    const std::vector<CheckedLabel> labels = LabelsShown(folder, lines);
    {
        // A memory DC made for the screen measures text as the labels'
        // window DCs do.
        const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        CheckFaces(dc.get(), labels, report);
        CheckBodyFits(dc.get(), labels[1], BodyPathIn(folder), report);
    }
    {
        const LayeredImagePainter gdiplus;  // its life is GDI+'s
        CheckOnSheet(labels, lines, report);
    }
    CheckLink(folder, lines, report);
}

}  // namespace check
