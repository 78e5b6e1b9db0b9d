// The in-level task bar placed from the tasks it is handed, on the authored screens alone: no level flow is
// needed to lay it out.
#include <gtest/gtest.h>

#include "content/CatalogueJson.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/RectTransform.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "screens/TasksIcon.h"
#include "screens/UIHandler.h"

namespace {

// Hands short task lists to TeethTaskUIPlacement and reads back each icon's place, count and pulse
// and the scale of the line. The fixture loads the catalogue, builds the screens from it and looks
// icons up by kind. Places follow the order of the list handed in, not the order of the kinds, and
// a task's number of teeth becomes its count, so six teeth read "6x".
GamePlays task(GPType kind, int teeth) {
    GamePlays g;
    g.type = kind;
    for (int p = 0; p < teeth; ++p) g._teeths.push_back(Teeths{p});
    return g;
}

struct TaskBar : ::testing::Test {
    engine::Runtime runtime;
    // Members are initialised in the order declared, so runtime and catalogue must stay above ui.
    // The lambda returns a value, which rules out ASSERT; a failed load is reported and an empty
    // catalogue used.
    LevelManager catalogue = [] {
        auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        EXPECT_TRUE(loaded.ok());
        return loaded.ok() ? *loaded.catalogue : LevelManager{};
    }();
    UIHandler& ui = clinic_authoring::BuildScreens(runtime.scenes().createScene("Screens"), catalogue);

    engine::GameObject& icon(GPType k) { return *ui.TasksImages[static_cast<std::size_t>(k)]; }
    float x(GPType k) { return icon(k).getComponent<engine::RectTransform>()->anchoredPosition().x; }
    bool pulses(GPType k) { return icon(k).getComponent<engine::TweenScale>()->enabled(); }
    std::string count(GPType k) { return icon(k).getComponent<TasksIcon>()->teethNoX->text(); }
};

} // namespace

TEST_F(TaskBar, ALoneTaskSitsInTheMiddleWithItsCountPulsingAndNoLine) {
    ui.TeethTaskUIPlacement({task(GPType::Braces, 6)});
    EXPECT_FLOAT_EQ(x(GPType::Braces), 0.0f);
    EXPECT_EQ(count(GPType::Braces), "6x");
    EXPECT_TRUE(pulses(GPType::Braces));
    EXPECT_FLOAT_EQ(ui.taskLine->transform().localScale().x, 0.0f);
}

TEST_F(TaskBar, TheRowIsCentredInTheOrderOfTheTasksGiven) {
    ui.TeethTaskUIPlacement({task(GPType::Shape, 1), task(GPType::Color, 2)});
    // Neighbours stand 100 apart around 0: two tasks give -50 and 50, three give -100, 0 and 100.
    // The first task's icon pulses.
    EXPECT_FLOAT_EQ(x(GPType::Shape), -50.0f);
    EXPECT_FLOAT_EQ(x(GPType::Color), 50.0f);
    EXPECT_TRUE(pulses(GPType::Shape));
    EXPECT_FALSE(pulses(GPType::Color));

    // The next level's tasks move the same icons again.
    ui.TeethTaskUIPlacement({task(GPType::Color, 3), task(GPType::Bling, 1), task(GPType::Shape, 2)});
    EXPECT_FLOAT_EQ(x(GPType::Color), -100.0f);
    EXPECT_FLOAT_EQ(x(GPType::Bling), 0.0f);
    EXPECT_FLOAT_EQ(x(GPType::Shape), 100.0f);
    EXPECT_EQ(count(GPType::Color), "3x");
    EXPECT_NEAR(ui.taskLine->transform().localScale().x, 0.6f, 1e-6f);
}

TEST_F(TaskBar, NoTasksLeaveTheBarAsAuthored) {
    const float before = x(GPType::Dirt);
    const glm::vec3 line = ui.taskLine->transform().localScale();
    ui.TeethTaskUIPlacement({});
    EXPECT_FLOAT_EQ(x(GPType::Dirt), before);
    EXPECT_EQ(ui.taskLine->transform().localScale(), line);
    // An empty list has no first task, so no icon may pulse.
    for (int k = 0; k < kGPTypeCount; ++k) EXPECT_FALSE(pulses(static_cast<GPType>(k))) << k;
}
