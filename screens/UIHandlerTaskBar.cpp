// The in-level task bar: one icon per task kind of the level, 100 units apart and centred, each with its
// tooth count, the line under them as long as the row, and the first task's icon pulsing.
#include <iterator>
#include <string>

#include "engine/tween/TweenScale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/TasksIcon.h"
#include "screens/UIHandler.h"

void UIHandler::TeethTaskUIPlacement(const std::vector<GamePlays>& tasks) {
    const int n = static_cast<int>(tasks.size());
    auto iconOf = [&](GPType k) -> engine::GameObject* {
        return k >= 0 && k < kGPTypeCount ? TasksImages[static_cast<std::size_t>(k)].get() : nullptr;
    };
    engine::GameObject* first = n > 0 ? iconOf(tasks[0].type) : nullptr;
    if (!first) return;

    if (auto* pulse = first->getComponent<engine::TweenScale>()) pulse->setEnabled(true);
    const auto* firstRect = first->getComponent<engine::RectTransform>();
    const float rowY = firstRect ? firstRect->anchoredPosition().y : 0.0f;
    // Two tasks of one kind share its icon: the later task's place and count win.
    for (int i = 0; i < n; ++i) {
        engine::GameObject* icon = iconOf(tasks[static_cast<std::size_t>(i)].type);
        if (!icon) continue;
        if (auto* rect = icon->getComponent<engine::RectTransform>())
            rect->setAnchoredPosition(
                {100.0f * static_cast<float>(i) + 50.0f - 50.0f * static_cast<float>(n), rowY});
        if (auto* tasksIcon = icon->getComponent<TasksIcon>(); tasksIcon && tasksIcon->teethNoX)
            tasksIcon->teethNoX->setText(std::to_string(tasks[static_cast<std::size_t>(i)]._teeths.size()) +
                                         "x");
    }
    if (taskLine) {
        glm::vec3 scale = taskLine->transform().localScale();
        scale.x = static_cast<float>(n - 1) * 0.3f;
        taskLine->transform().setLocalScale(scale);
    }
}
