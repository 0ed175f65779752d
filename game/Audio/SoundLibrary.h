#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Utils/Singleton.h"

namespace Audio {

// The sound effects by name: each name holds a group of interchangeable clips, and every
// request draws one of them. Lives on the AudioManager's object and is reached through it;
// it never makes itself the service instance.
class SoundLibrary : public Utils::Singleton<SoundLibrary> {
    SIEGEDROP_COMPONENT("Audio.SoundLibrary")

public:
    struct SoundGroup {
        std::string groupID;
        std::vector<Engine::AudioClip> group;

        void VisitFields(Engine::FieldVisitor& v);
    };

    // A clip of the named group, each equally likely on every call (the world's random
    // source draws it, unless the group has one clip); null for a name the library does not hold.
    const Engine::AudioClip* GetClipFromName(const std::string& clipName);

    // The groups the library is filled with when created (data files set them too).
    void SetSoundGroups(std::vector<SoundGroup> groups) { soundGroups = std::move(groups); }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnCreated() override;

private:
    std::vector<SoundGroup> soundGroups;
    std::map<std::string, std::vector<Engine::AudioClip>, std::less<>> groupDictionary;
};

}  // namespace Audio
