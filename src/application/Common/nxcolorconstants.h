#pragma once

#include <QColor>

// Fixed colours of the view layer (opaque).
namespace NxView {

inline constexpr QColor BLUE{0, 0, 255};
inline constexpr QColor BLACK{0, 0, 0};
inline constexpr QColor CYAN{0, 255, 255};
inline constexpr QColor WHITE{255, 255, 255};
inline constexpr QColor GREY{192, 192, 192};
// Same colour as GREY, kept apart so that grids and table rows can change alone.
inline constexpr QColor GRIDLINE{192, 192, 192};
inline constexpr QColor GRID_ALTERNATE{192, 192, 192};
inline constexpr QColor DARK_GREY{128, 128, 128};
inline constexpr QColor LIGHT_BLACK{64, 64, 64};
inline constexpr QColor MOLDING{57, 55, 56};
inline constexpr QColor GREY_BRELCO{86, 90, 92};
inline constexpr QColor RED{255, 0, 0};
inline constexpr QColor GREEN{0, 255, 0};
inline constexpr QColor YELLOW{255, 255, 0};
inline constexpr QColor YELLOW_KX{252, 214, 71};
inline constexpr QColor ORANGE{255, 127, 64};
inline constexpr QColor ORANGE_LIGHT{255, 191, 127};
inline constexpr QColor BLUE_LIGHT{128, 128, 255};
inline constexpr QColor HOME_GREY{234, 234, 234};
inline constexpr QColor HOME_PURPLE{201, 178, 255};

} // namespace NxView
