/*
 * Checks how events keep and call their listeners. A listener is known by its owner's address
 * together with its method, and that pair is what a later removal must match. The tests cover
 * plain adding and removing, changes made from inside a raise, and a behaviour whose listening
 * follows its active and enabled state. Calls are recorded in a log or in counters, so both their
 * order and their number can be compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Shared by the whole test program: a listener left behind on either event would still be called
// by later raises.
engine::Event<> onSomething;
engine::Event<int> onNumber;

struct Listener {
    // Not owned; the log has to outlive the listener.
    std::vector<std::string>* log;
    std::string name;
    void heard() { log->push_back(name); }
    void number(int n) { log->push_back(name + std::to_string(n)); }
    void other() { log->push_back(name + "-other"); }
};

} // namespace

TEST(Events, AddAndRemoveByListenerIdentity) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    engine::Event<> event;
    event.raise(); // no listener: nothing happens
    event.add(&a, &Listener::heard);
    event.add(&a, &Listener::other);
    event.add(&b, &Listener::heard);
    event.remove(&a, &Listener::heard);
    event.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a-other", "b"}));
    event.remove(&b, &Listener::other); // never added: nothing happens
    // What is left is a's other() and b's heard(); the failed removal must not take b's heard()
    // with it.
    EXPECT_EQ(event.listenerCount(), 2);

    engine::Event<int> numbers;
    numbers.add(&a, &Listener::number);
    numbers.raise(7);
    EXPECT_EQ(log.back(), "a7");
}

TEST(Events, ListenersChangedDuringARaiseTakeEffectSafely) {
    std::vector<std::string> log;
    engine::Event<> event;
    Listener late{&log, "late"}, victim{&log, "victim"};
    int adder = 0, remover = 0;
    // With no method to identify a callable, the owner's address and a null method stand for it.
    // The two ints exist just to have distinct addresses.
    event.add(&adder, nullptr, [&] {
        log.push_back("adder");
        event.add(&late, &Listener::heard);
    });
    event.add(&remover, nullptr, [&] {
        log.push_back("remover");
        event.remove(&victim, &Listener::heard);
        event.remove(&remover, nullptr); // removes itself
    });
    // Added after the remover, so its turn has not yet come when it is removed.
    event.add(&victim, &Listener::heard);
    event.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "remover"}))
        << "added: next raise; removed: not called";
    log.clear();
    // Without this the adder would log again and add a second "late" during the next raise.
    event.removeOwner(&adder);
    event.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(Events, ABehaviourListensWhileActiveOnly) {
    struct Ear : engine::Behaviour {
        int heard = 0, numbers = 0;
        void onCreate() override {
            ListenWhileActive(onSomething, &Ear::hear);
            ListenWhileActive(onNumber, &Ear::number);
        }
        void hear() { ++heard; }
        void number(int n) { numbers += n; }
    };
    engine::Runtime runtime;
    auto& object = runtime.scenes().createScene("S").createObject("O");
    auto& ear = object.addComponent<Ear>();
    onSomething.raise();
    onNumber.raise(3);
    object.setActive(false);
    onSomething.raise();
    // The component is already enabled, so this must not add its listeners a second time; the next
    // raise would then count twice and give 3.
    ear.setEnabled(true);
    object.setActive(true);
    onSomething.raise();
    EXPECT_EQ(ear.heard, 2);
    EXPECT_EQ(ear.numbers, 3);
    ear.setEnabled(false);
    onSomething.raise();
    EXPECT_EQ(ear.heard, 2);
    // Disabling takes the listener off the event rather than just ignoring its calls.
    EXPECT_EQ(onSomething.listenerCount(), 0);
}
