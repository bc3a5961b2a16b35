#pragma once

#include "game/feel/game_sound.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_recipe.h"

namespace game {

// What each sound is made of and how often it may repeat. All of it is synthesised by the
// game itself; no recorded audio ships.
engine::SoundRecipe RecipeOf(GameSound _Sound);
engine::SoundRecipe MusicRecipe();
engine::SoundLimits LimitsOf(GameSound _Sound);
// The pitch of a midi note number (69 is the A above middle C, 440 Hz).
float NoteHz(int _Midi);
// One layer of a sound, its times in seconds.
engine::ToneLayer Tone(engine::Waveform _Waveform, float _StartHz, float _EndHz, float _Delay,
                       float _Hold, float _Release, float _Gain = 1.0f, float _LowpassHz = 0.0f,
                       float _Attack = 0.003f);

// Hands every sound to the sound service; registering again does nothing.
void RegisterGameSounds();
void PlaySound(GameSound _Sound);

}  // namespace game
