#pragma once
// The look shared by the engine's drawn widgets (dialogs, controls), in content units. There is no
// native toolkit on the desktop, so every widget is built from display objects in these colours.
#include "platform/core/types.h"

namespace platform::widgets {

struct Style {
    static constexpr Color panel{0.96f, 0.96f, 0.97f, 1};      // dialog and control faces
    static constexpr Color panelEdge{0.62f, 0.63f, 0.66f, 1};  // outlines
    static constexpr Color text{0.10f, 0.10f, 0.12f, 1};
    static constexpr Color mutedText{0.40f, 0.41f, 0.45f, 1};
    static constexpr Color accent{0.16f, 0.45f, 0.86f, 1};  // selected, on, focused
    static constexpr Color track{0.80f, 0.81f, 0.84f, 1};   // slider and switch tracks
    static constexpr Color dim{0, 0, 0, 0.45f};             // behind a modal dialog
    static constexpr float fontSize = 14;
    static constexpr float titleSize = 16;
    static constexpr Color onAccent{1, 1, 1, 1};                 // labels on accent faces
    static constexpr Color pressed{0.16f, 0.45f, 0.86f, 0.18f};  // a button held down
    static constexpr float corner = 8;
    static constexpr float padding = 12;
    static constexpr float gap = 8;            // between stacked lines and buttons
    static constexpr float margin = 16;        // between a dialog and the content area's edge
    static constexpr float dialogWidth = 300;  // a dialog's panel when the content area allows
    static constexpr float buttonHeight = 34;
};

}  // namespace platform::widgets
