/*
 * Lets data files name sound bank clips as strings. Each field hands the visitor a reader, which
 * turns names into clips through SoundBankCache, and a writer, which turns the clips back into
 * their names.
 */
#include "game/Audio/BankClipFields.h"

#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"
#include "game/Audio/SoundBankCache.h"

namespace Audio {

void BankClipFields::Clips(Engine::FieldVisitor& visitor, std::string_view name,
                           std::vector<Engine::AudioClip>& clips) {
    visitor.Visit(
        name,
        [&clips](const Engine::Json& j, Engine::ReadContext& ctx) {
            if (!j.is_array()) ctx.Fail("expected an array of sound names");
            // Gathered in a local list and moved over at the end, so an exception part-way leaves
            // the old clips in place.
            std::vector<Engine::AudioClip> read;
            for (const auto& entry : j) {
                if (!entry.is_string()) ctx.Fail("expected an array of sound names");
                try {
                    for (auto& clip : SoundBankCache::Clips(entry.get<std::string>())) read.push_back(std::move(clip));
                } catch (const Engine::DataError& error) {
                    // A DataError from the bank knows only the sound name; passing it to the read
                    // context reports it as a failure of this field.
                    ctx.Fail(error.what());
                }
            }
            clips = std::move(read);
        },
        [&clips] {
            Engine::Json names = Engine::Json::array();
            // A group name is written back as its takes: "Rifleman" becomes "Rifleman 1",
            // "Rifleman 2" and so on.
            for (const auto& clip : clips) names.push_back(clip.Name());
            return names;
        });
}

void BankClipFields::Track(Engine::FieldVisitor& visitor, std::string_view name, Engine::AudioClip& track) {
    visitor.Visit(
        name,
        [&track](const Engine::Json& j, Engine::ReadContext& ctx) {
            if (j.is_null()) {
                track = {};
                return;
            }
            if (!j.is_string()) ctx.Fail("expected the name of a music track or null");
            try {
                track = SoundBankCache::Track(j.get<std::string>());
            } catch (const Engine::DataError& error) {
                ctx.Fail(error.what());
            }
        },
        [&track] { return track.IsEmpty() ? Engine::Json() : Engine::Json(track.Name()); });
}

}  // namespace Audio
