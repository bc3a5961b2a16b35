#pragma once

#include "game/feel/game_sound.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_recipe.h"

namespace game {

// What each sound is made of and how often it may repeat. All of it is synthesised by the
// game itself; no recorded audio ships.
engine::SoundRecipe RecipeOf(GameSound sound);
engine::SoundRecipe MusicRecipe();
engine::SoundLimits LimitsOf(GameSound sound);
// The pitch of a midi note number (69 is the A above middle C, 440 Hz).
float NoteHz(int midi);
// `layer` at the steady pitch of a midi note.
engine::ToneLayer AtNote(int midi, engine::ToneLayer layer);

// Hands every sound to the sound service; registering again does nothing.
void RegisterGameSounds();
void PlaySound(GameSound sound);

}  // namespace game
