#pragma once

#include "engine/io/Value.h"

namespace SaveLoad {

// A component whose state lives in the save file. The SaveableEntity on the same scene object
// files the state under the component's registered type name ("Core.MoneySystem"), so an
// ISaveable must also be a component declared with SIEGEDROP_COMPONENT.
//
// The state is the service's SaveData record as a save-graph object of the class the save
// file names ("Core.MoneySystem+SaveData"), built with Engine::Nrbf::saveGraphCatalog().
//
// To take part, a service:
//   1. derives from SaveLoad::ISaveable next to its Singleton base;
//   2. returns a new record object from CaptureBoxedState (SaveRecord::Make);
//   3. in RestoreBoxedState, checks the class first (SaveRecord::Expect) and throws a
//      std::exception (NrbfError does) at the first value it cannot take: the restore of the
//      whole save ends there, the services restored before keep their state;
//   4. sits on a scene object of the services template that carries a SaveableEntity.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    virtual Engine::Nrbf::Value CaptureBoxedState() const = 0;
    virtual void RestoreBoxedState(const Engine::Nrbf::Value& state) = 0;
};

}  // namespace SaveLoad
