// The tool panels of the screen controller: the all-tools popup and the new-tool announcement.
#include "screens/UIHandler.h"

void UIHandler::NewToolClosed() {
    if (click) click->Play();
    camera_Tool->setActive(false);
    isNewtool = false;
    mycanvas->setRenderMode(engine::CanvasRenderMode::Overlay);
    newTool_panel->setActive(false);
}
