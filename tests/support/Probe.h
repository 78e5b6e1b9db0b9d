// A behaviour that records the lifecycle calls it receives, for tests of call order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// Builds one ordered list of lifecycle calls as "name.call" strings, so the order between several
// objects can be compared as well as within one. Each Probe override appends its entry first and
// only then runs its callback, if it has one, so anything the callback triggers is logged after
// the call that caused it. Probes keep a plain pointer to the log, which must outlive them.
struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const std::string& what) { calls.push_back(who + "." + what); }
    // Only the calls of one kind, e.g. "update".
    std::vector<std::string> only(const std::string& what) const {
        std::vector<std::string> out;
        // The dot before the suffix must match too: "a.deactivate" ends in "activate", but the
        // character before that is 'e', so asking for "activate" leaves it out.
        for (auto& c : calls)
            if (c.size() > what.size() && c.compare(c.size() - what.size(), what.size(), what) == 0 &&
                c[c.size() - what.size() - 1] == '.')
                out.push_back(c);
        return out;
    }
    void clear() { calls.clear(); }
};

class Probe : public engine::Cloneable<Probe, engine::Behaviour> {
  public:
    Probe(CallLog& log, std::string name) : log_(&log), name_(std::move(name)) {}

    // May stay empty: the override tests it first, since calling an empty std::function throws.
    std::function<void(Probe&)> onUpdateDo;
    std::function<void(Probe&)> onCreateDo;
    std::function<void(Probe&)> onLateUpdateDo;
    const std::string& name() const { return name_; }

  protected:
    void onCreate() override {
        log_->add(name_, "create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onActivate() override { log_->add(name_, "activate"); }
    void onStart() override { log_->add(name_, "start"); }
    void onUpdate() override {
        log_->add(name_, "update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onPhysicsStep() override { log_->add(name_, "physics"); }
    void onLateUpdate() override {
        log_->add(name_, "late");
        if (onLateUpdateDo) onLateUpdateDo(*this);
    }
    void onDeactivate() override { log_->add(name_, "deactivate"); }
    void onDestroy() override { log_->add(name_, "destroy"); }

  private:
    CallLog* log_;
    std::string name_;
};

} // namespace testing_support
