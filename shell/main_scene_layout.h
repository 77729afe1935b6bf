// Where the main scene finds its layers in Scenes/MainScene; the widgets inside the top and
// bottom bars are found by name below these.
#pragma once

namespace trio::layout {

inline constexpr const char* kPanelContent = "panel_content";
inline constexpr const char* kMainPage = "panel_content/gamelist";
inline constexpr const char* kGameContent = "panel_content/gamelist/content";
inline constexpr const char* kPanelTop = "panel_top";
inline constexpr const char* kPanelBottom = "panel_bottom";
inline constexpr const char* kPanelHandle = "panel_handle";
inline constexpr const char* kPanelMaxTop = "panel_maxTop";
inline constexpr const char* kTips = "txt_tips";

}  // namespace trio::layout
