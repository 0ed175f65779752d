#include "game/Audio/SoundLibrary.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/Audio/BankClipFields.h"

namespace Audio {

SIEGEDROP_REGISTER_COMPONENT(SoundLibrary);

void SoundLibrary::SoundGroup::VisitFields(Engine::FieldVisitor& v) {
    v("groupID", groupID);
    BankClipFields::Clips(v, "group", group);
}

void SoundLibrary::VisitFields(Engine::FieldVisitor& v) {
    Singleton::VisitFields(v);
    v("soundGroups", soundGroups);
}

void SoundLibrary::OnCreated() {
    // Not the service's creation step: the library is found through its AudioManager.
    for (const auto& group : soundGroups) {
        // emplace keeps the first entry, so the groups A, B, A, C leave A with its first clips and
        // B, without C.
        if (!groupDictionary.emplace(group.groupID, group.group).second) {
            Engine::Log::Error("The sound library names the group \"{}\" twice; the groups after it are left out",
                               group.groupID);
            return;
        }
    }
}

const Engine::AudioClip* SoundLibrary::GetClipFromName(const std::string& clipName) {
    const auto found = groupDictionary.find(clipName);
    if (found == groupDictionary.end()) return nullptr;
    const auto& clips = found->second;
    if (clips.empty()) {
        Engine::Log::Error("The sound group \"{}\" has no clip to play", clipName);
        return nullptr;
    }
    // A sound of one take draws nothing from the world's random source, so the sounds of
    // the player's own actions never change how a battle plays.
    if (clips.size() == 1) return &clips.front();
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(clips.size()));
    return &clips[static_cast<std::size_t>(index)];
}

}  // namespace Audio
