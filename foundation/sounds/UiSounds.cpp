/*
 * Registers the interface clips as small recipes over the shared shapes, plus two helpers of its
 * own, Blip and Coin, that several clips reuse. Layers are timed so that a click or whoosh comes
 * first and the pitched part answers it. Most pitches are steps of the shared scale, so clips that
 * overlap in play tend to agree. A recipe's start times depend on the lengths before them, so
 * changing a step or a note count means moving the layers that follow.
 */
#include "foundation/sounds/UiSounds.h"

#include "foundation/sounds/SoundShapes.h"

namespace foundation {

using engine::Note;
using engine::Synth;
using S = SoundShapes;

namespace {
// A popup's soft upward blip; `lift` semitones set how far it climbs.
void Blip(Synth& s, float t, float hz, float lift, float gain = 0.4f) {
  // A negative lift makes the blip fall. The glide takes 0.08 s, the same as Len, so the target
  // pitch is reached as the release begins; a lift of 7 multiplies hz by about 1.5.
  s.Add(Note::Sine(hz).Sweep(Synth::Semitones(hz, lift), 0.08f).Adsr(0.004f, 0.06f, 0.3f, 0.05f)
            .Len(0.08f).Gain(gain),
        t);
}

// The two-note coin: a short low note and a long high one.
void Coin(Synth& s, float t, float gain = 0.4f) {
  // Note 83 (B5) decays in 0.06 s, exactly when the chime on note 88 (E6) enters, so the two read
  // as one quick leap of a fourth.
  s.Add(Note::Square(Synth::Midi(83)).Duty(0.3f).Lp(5000).Pluck(0.06f).Gain(gain * 0.6f), t);
  S::Chime(s, t + 0.06f, Synth::Midi(88), 0.3f, gain);
}
}  // namespace

void UiSounds::Register(engine::SoundBank& bank) {
  // Buttons.
  S::Register(bank, "ButtonPush", 0.5f, [](Synth& s) { S::Click(s, 0, S::Pent(5), 0.5f); });
  S::Register(bank, "PlayButtonPush", 0.65f, [](Synth& s) {
    S::Click(s, 0, S::Pent(5), 0.5f);
    // The blip climbs from G5 to D6, and the chime on G6 then finishes the rise, making this
    // button sound bigger than a plain one.
    Blip(s, 0.02f, S::Pent(3), 7, 0.35f);
    S::Chime(s, 0.08f, S::Pent(8), 0.25f, 0.25f);
  });
  S::Register(bank, "StageButtonPush", 0.6f, [](Synth& s) {
    S::Click(s, 0, S::Pent(6), 0.5f);
    Blip(s, 0.015f, S::Pent(5), 5, 0.3f);
  });
  S::Register(bank, "Snap", 0.55f, [](Synth& s) {
    S::Crack(s, 0, 0.035f, 9000, 1800, 0.7f, 211);
    s.Add(Note::Sine(1400).Sweep(700).Pluck(0.03f, 0.0008f).Gain(0.3f));
  });

  // Popups.
  S::Register(bank, "Popup", 0.55f, [](Synth& s) { Blip(s, 0, S::Pent(2), 7); });
  S::Register(bank, "PopupShop", 0.6f, [](Synth& s) {
    Blip(s, 0, S::Pent(2), 7);
    // The coin starts while the blip is still sounding and is softer than in GetCoin, so the popup
    // stays in front.
    Coin(s, 0.06f, 0.3f);
  });
  S::Register(bank, "MissionPopupOpen", 0.65f, [](Synth& s) {
    S::Whoosh(s, 0, 0.25f, 800, 5000, 0.35f, 223);
    S::Chime(s, 0.15f, S::Pent(5), 0.35f, 0.3f);
    S::Chime(s, 0.22f, S::Pent(7), 0.35f, 0.25f);
  });
  S::Register(bank, "MissionPopupClose", 0.6f, [](Synth& s) {
    // The mirror of MissionPopupOpen: the cutoff falls instead of rising, and the blip's lift of
    // -7 takes it from A5 down to D5.
    S::Whoosh(s, 0, 0.25f, 5000, 700, 0.35f, 227);
    Blip(s, 0.05f, S::Pent(4), -7, 0.25f);
  });

  // Rewards.
  S::Register(bank, "GetCoin", 0.65f, [](Synth& s) { Coin(s, 0); });
  S::Register(bank, "savingCoin", 0.65f, [](Synth& s) {
    // Steps 10 down to 6, from C7 to D6, at 0 to 0.28 s: coins dropping, with the knock at 0.36 s
    // as they land.
    for (int i = 0; i < 5; ++i) S::Chime(s, 0.07f * i, S::Pent(10 - i), 0.18f, 0.3f);
    S::Knock(s, 0.36f, 320, 0.35f, 229);
  });
  S::Register(bank, "DailyBonus", 0.75f, [](Synth& s) {
    s.AddArpeggio(Note::Triangle(0).Pluck(0.25f).Gain(0.3f),
                  {S::Pent(0), S::Pent(2), S::Pent(3), S::Pent(5), S::Pent(7)}, 0, 0.07f);
    // Five notes 0.07 s apart end at 0.28 s, so 0.35 s is the next beat of the run and the coin
    // lands on it.
    Coin(s, 0.35f, 0.35f);
    S::Sparkle(s, 0.4f, 0.4f, 5, 0.12f, 233);
  });
  S::Register(bank, "ShowStar", 0.75f, [](Synth& s) {
    s.AddArpeggio(Note::Sine(0).Pluck(0.3f).Gain(0.35f), {S::Pent(5), S::Pent(8), S::Pent(10)}, 0, 0.05f);
    S::Sparkle(s, 0.08f, 0.25f, 4, 0.14f, 239);
  });
  S::Register(bank, "StarBoxComing", 0.7f, [](Synth& s) {
    S::Whoosh(s, 0, 0.45f, 600, 6000, 0.4f, 241);
    S::Sparkle(s, 0.2f, 0.3f, 4, 0.12f, 251);
  });
  S::Register(bank, "StarBoxClose", 0.65f, [](Synth& s) {
    S::Knock(s, 0, 180, 0.7f, 257);
    S::Click(s, 0.05f, S::Pent(4), 0.3f);
  });
  S::Register(bank, "StarBoxGetItem", 0.75f, [](Synth& s) {
    s.AddArpeggio(Note::Triangle(0).Pluck(0.25f).Gain(0.3f),
                  {S::Pent(3), S::Pent(5), S::Pent(7), S::Pent(8), S::Pent(10)}, 0, 0.05f);
    // The chime takes the sixth beat of the 0.05 s run, at 0.25 s, and its E7 tops the run's last
    // note, C7.
    S::Chime(s, 0.25f, S::Pent(12), 0.5f, 0.25f);
  });
  S::Register(bank, "MovePlus", 0.6f, [](Synth& s) {
    Blip(s, 0, S::Pent(4), 5, 0.3f);
    // A6 is an octave above the A5 where the blip starts. The clip is kept short because it plays
    // once for each added move.
    S::Chime(s, 0.04f, S::Pent(9), 0.2f, 0.3f);
  });

  // Roulette: ticks that slow down as the wheel does, then the prize.
  S::Register(bank, "RouletteSpin", 0.55f, [](Synth& s) {
    float t = 0.0f, gap = 0.05f;
    // Each gap is 1.08 times the one before, so the ticks slow from 0.05 s apart to about 0.22 s.
    // With these numbers the time limit ends the loop, not the count: tick 21 starts near 2.29 s
    // and the next would fall near 2.52 s.
    for (int i = 0; i < 26 && t < 2.4f; ++i) {
      S::Click(s, t, i % 2 ? S::Pent(6) : S::Pent(5), 0.4f);
      t += gap;
      gap *= 1.08f;
    }
  });
  S::Register(bank, "RouletteItem", 0.75f, [](Synth& s) {
    // C6, E6 and G6 sound together as a major chord, held longer than the roulette's ticks to mark
    // the prize.
    s.AddChord(Note::Triangle(0).Adsr(0.005f, 0.2f, 0.3f, 0.3f).Len(0.3f).Gain(0.25f),
               {S::Pent(5), S::Pent(7), S::Pent(8)});
    S::Sparkle(s, 0.05f, 0.4f, 5, 0.12f, 263);
  });

  // Season pass.
  S::Register(bank, "SeasonPass_UnlockOpen", 0.7f, [](Synth& s) {
    S::Clank(s, 0, 600, 0.15f, 0.3f);
    s.AddArpeggio(Note::Sine(0).Pluck(0.3f).Gain(0.3f), {S::Pent(2), S::Pent(5), S::Pent(7)}, 0.08f, 0.06f);
  });
  S::Register(bank, "SeasonPass_GetItem", 0.7f, [](Synth& s) {
    S::Chime(s, 0, S::Pent(7), 0.3f);
    // The second chime leaps from E6 to C7 and rings longer, so the pair ends on the key note.
    S::Chime(s, 0.08f, S::Pent(10), 0.45f);
  });
  S::Register(bank, "SeasonPass_NewItemOpen", 0.7f, [](Synth& s) {
    S::Whoosh(s, 0, 0.3f, 2000, 8000, 0.25f, 269);
    S::Sparkle(s, 0.05f, 0.35f, 6, 0.14f, 271);
  });

  // The sting under the title.
  S::Register(bank, "IntroSFX", 0.8f, [](Synth& s) {
    // C3, G3, E4 and G4 form a wide C major chord that swells as its filter opens. The gain is low
    // because four bright saws add up.
    s.AddChord(Note::Saw(0).Lp(600, 3000).Adsr(0.25f, 0.4f, 0.5f, 0.6f).Len(0.9f).Gain(0.12f),
               {Synth::Midi(48), Synth::Midi(55), Synth::Midi(64), Synth::Midi(67)});
    // Starts at 0.2 s, as the chord nears full swell; its fifth note falls at 0.56 s, leaving room
    // before the sparkle at 0.7 s.
    s.AddArpeggio(Note::Triangle(0).Pluck(0.35f).Gain(0.3f),
                  {S::Pent(0), S::Pent(3), S::Pent(5), S::Pent(7), S::Pent(10)}, 0.2f, 0.09f);
    S::Sparkle(s, 0.7f, 0.5f, 5, 0.1f, 277);
  });
}

}  // namespace foundation
