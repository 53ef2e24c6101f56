/*
 * Registers one short recipe for each obstacle and gadget clip, built by layering the shared
 * shapes with a few notes of its own. In a call to S::Register the number after the name is the
 * finished level of the whole clip, while the gains inside a recipe balance its layers. Times are
 * seconds from the start of the clip, so layers with close times overlap. Noise layers are given
 * fixed seeds, different within a recipe, so that their noise is repeatable and two layers do not
 * share one pattern.
 */
#include "foundation/sounds/ObstacleSounds.h"

#include "foundation/sounds/SoundShapes.h"

namespace foundation {

using engine::Note;
using engine::Synth;
using S = SoundShapes;

namespace {
// Three sines at 1, 1.51 and 2.93 times hz make the clink: the ratios are not whole numbers, so
// the ear hears glass and not a musical note. Higher partials are quieter and die sooner. For 2100
// Hz they lie at 2100, 3171 and 6153 Hz.
void Glass(Synth& s, float t, float hz, float gain = 0.3f) {
  s.Add(Note::Sine(hz).Pluck(0.18f, 0.0008f).Gain(gain), t);
  s.Add(Note::Sine(hz * 1.51f).Pluck(0.12f, 0.0008f).Gain(gain * 0.6f), t);
  s.Add(Note::Sine(hz * 2.93f).Pluck(0.07f, 0.0008f).Gain(gain * 0.4f), t);
}

// A noise burst of length len carries the water, and two rising sine blips, 10 and 60 ms after t,
// sound like drops. The blips keep their own lengths, so a very short len does not shorten them.
void Splash(Synth& s, float t, float len, uint32_t seed) {
  S::Crack(s, t, len, 3500, 300, 0.5f, seed);
  s.Add(Note::Sine(300).Sweep(1100, 0.05f).Pluck(0.07f).Gain(0.3f), t + 0.01f);
  s.Add(Note::Sine(450).Sweep(1500, 0.04f).Pluck(0.05f).Gain(0.2f), t + 0.06f);
}
}  // namespace

void ObstacleSounds::Register(engine::SoundBank& bank) {
  // Wood, card and paper.
  S::Register(bank, "Oak", 0.7f, [](Synth& s) {
    // Knock lets its pitch fall to 0.6 of hz, here from 240 to 144 Hz; the crack comes 10 ms later
    // so the blow is heard first.
    S::Knock(s, 0, 240, 0.7f, 301);
    S::Crack(s, 0.01f, 0.08f, 3000, 500, 0.3f, 303);
  });
  S::Register(bank, "Box", 0.7f, [](Synth& s) {
    S::Knock(s, 0, 300, 0.6f, 307);
    S::Crack(s, 0, 0.12f, 2500, 300, 0.5f, 309);
  });
  S::Register(bank, "GiftBox", 0.65f, [](Synth& s) {
    S::Crack(s, 0, 0.1f, 6000, 1500, 0.4f, 311);
    S::Chime(s, 0.03f, S::Pent(7), 0.2f, 0.3f);
  });
  S::Register(bank, "GiftBoxOpen", 0.75f, [](Synth& s) {
    S::Crack(s, 0, 0.15f, 6000, 1200, 0.4f, 313);
    // The note is a template with pitch 0, and the list supplies the pitches. The run starts at
    // 0.08 s and steps by 0.05 s, so its fourth note falls at 0.23 s, just before the sparkle.
    s.AddArpeggio(Note::Triangle(0).Pluck(0.2f).Gain(0.3f), {S::Pent(3), S::Pent(5), S::Pent(7), S::Pent(10)},
                  0.08f, 0.05f);
    S::Sparkle(s, 0.25f, 0.3f, 4, 0.12f, 317);
  });
  S::Register(bank, "PumpKin", 0.7f, [](Synth& s) {
    s.Add(Note::Sine(150).Sweep(90, 0.08f).Pluck(0.14f, 0.002f).Gain(0.7f));
    S::Crack(s, 0, 0.05f, 1200, 150, 0.35f, 331);
  });
  S::Register(bank, "DoubleHit", 0.65f, [](Synth& s) { S::Knock(s, 0, 180, 0.6f, 337); });
  S::Register(bank, "DoubleDestroy", 0.75f, [](Synth& s) {
    // Starts near the pitch of the DoubleHit knock but falls much lower and rings longer, so the
    // last blow sounds heavier than a plain hit.
    s.Add(Note::Sine(160).Sweep(70, 0.1f).Pluck(0.18f, 0.002f).Gain(0.7f));
    S::Crack(s, 0, 0.16f, 2000, 200, 0.45f, 347);
  });
  S::Register(bank, "DoubleRecovery", 0.6f, [](Synth& s) {
    // Five steps of Pent are one octave, so this glides from E4 up to E5.
    s.Add(Note::Sine(S::Pent(-3)).Sweep(S::Pent(2)).Adsr(0.03f, 0.1f, 0.5f, 0.1f).Len(0.2f).Gain(0.35f)
              .Vibrato(7, 0.3f));
  });

  // Stone, sand and tiles.
  S::Register(bank, "Sand", 0.55f, [](Synth& s) {
    // Two overlapping bursts with different bands and seeds give a grainy slide instead of one
    // hit.
    S::Crack(s, 0, 0.18f, 5000, 1500, 0.5f, 349);
    S::Crack(s, 0.05f, 0.12f, 3000, 800, 0.3f, 353);
  });
  S::Register(bank, "Floor", 0.65f, [](Synth& s) {
    S::Crack(s, 0, 0.08f, 4000, 600, 0.6f, 359);
    S::Knock(s, 0, 400, 0.3f, 367);
  });
  S::Register(bank, "StoneFloor", 0.7f, [](Synth& s) {
    // Darker noise and a knock an octave below that of Floor (200 against 400 Hz) make the heavier
    // tile.
    S::Crack(s, 0, 0.12f, 2500, 250, 0.6f, 373);
    S::Knock(s, 0, 200, 0.5f, 379);
  });
  S::Register(bank, "Lava", 0.65f, [](Synth& s) {
    s.Add(Note::Noise(400).Lp(700).Adsr(0.05f, 0.1f, 0.6f, 0.15f).Len(0.25f).Gain(0.6f).Seed(383));
    // Three bubbles over the rumble, each higher than the last: 120 to 260 Hz at 0.05 s, 160 to
    // 320 Hz at 0.14 s and 200 to 380 Hz at 0.23 s.
    for (int i = 0; i < 3; ++i) {
      s.Add(Note::Sine(120.0f + 40 * i).Sweep(260.0f + 60 * i, 0.04f).Pluck(0.06f).Gain(0.3f), 0.05f + 0.09f * i);
    }
  });

  // Glass and ice.
  S::Register(bank, "ColorCup", 0.6f, [](Synth& s) { Glass(s, 0, 2100); Glass(s, 0.03f, 2650, 0.2f); });
  S::Register(bank, "Ice", 0.65f, [](Synth& s) {
    S::Crack(s, 0, 0.1f, 10000, 3000, 0.5f, 389);
    // The 5 ms delay lets the crack lead and the ring follow.
    Glass(s, 0.005f, 3100, 0.2f);
  });
  S::Register(bank, "Bubble", 0.6f, [](Synth& s) {
    s.Add(Note::Sine(320).Sweep(1300, 0.05f).Pluck(0.08f, 0.001f).Gain(0.6f));
  });
  S::Register(bank, "Lamp", 0.6f, [](Synth& s) { S::Chime(s, 0, S::Pent(9), 0.4f, 0.45f); });
  S::Register(bank, "CameraFalsh", 0.6f, [](Synth& s) {
    // Two clicks 50 ms apart, the second duller and softer, under a faint rising whine.
    S::Crack(s, 0, 0.02f, 8000, 1500, 0.6f, 397);
    S::Crack(s, 0.05f, 0.025f, 6000, 1200, 0.5f, 401);
    s.Add(Note::Sine(3000).Sweep(5000).Adsr(0.02f, 0.1f, 0.2f, 0.08f).Len(0.12f).Gain(0.1f));
  });

  // Metal.
  S::Register(bank, "Prison", 0.7f, [](Synth& s) { S::Clank(s, 0, 320, 0.3f); S::Clank(s, 0.06f, 280, 0.25f, 0.25f); });
  S::Register(bank, "MetalDestroy", 0.8f, [](Synth& s) {
    S::Clank(s, 0, 260, 0.4f, 0.35f);
    S::Crack(s, 0, 0.25f, 6000, 900, 0.5f, 409);
  });
  S::Register(bank, "Shield", 0.7f, [](Synth& s) { S::Clank(s, 0, 520, 0.45f, 0.35f); });
  S::Register(bank, "ConnectionDestroy", 0.65f, [](Synth& s) {
    // Two small clanks, the second higher, shorter and softer, like a link springing loose.
    S::Clank(s, 0, 700, 0.15f, 0.3f);
    S::Clank(s, 0.05f, 820, 0.12f, 0.2f);
  });
  S::Register(bank, "BigGoldBox", 0.8f, [](Synth& s) {
    S::Clank(s, 0, 240, 0.35f, 0.35f);
    // Four chimes climb the scale from A6 to E7 at 0.08, 0.14, 0.20 and 0.26 s, over the tail of
    // the clank.
    for (int i = 0; i < 4; ++i) S::Chime(s, 0.08f + 0.06f * i, S::Pent(9 + i), 0.2f, 0.25f);
  });
  S::Register(bank, "GoldMine", 0.6f, [](Synth& s) {
    // Note 88 is E6, the same pitch as the long note of the coin in the interface clips.
    S::Chime(s, 0, Synth::Midi(88), 0.2f, 0.35f);
    S::Crack(s, 0, 0.04f, 5000, 1000, 0.3f, 419);
  });

  // Living and watery things.
  S::Register(bank, "Nelumbo", 0.6f, [](Synth& s) {
    S::Chime(s, 0, S::Pent(4), 0.4f, 0.35f);
    s.Add(Note::Sine(S::Pent(7)).Vibrato(5, 0.2f).Adsr(0.05f, 0.2f, 0.3f, 0.15f).Len(0.25f).Gain(0.2f), 0.05f);
  });
  S::Register(bank, "WaterWave", 0.7f, [](Synth& s) {
    // The low-pass opens from 500 to 2500 Hz while the noise swells for 0.3 s, so the wave seems
    // to come nearer; the splash lands at 0.5 s, before the noise is let go.
    s.Add(Note::Noise(6000).Lp(500, 2500).Adsr(0.3f, 0.3f, 0.5f, 0.4f).Len(0.6f).Gain(0.6f).Seed(421));
    Splash(s, 0.5f, 0.15f, 431);
  });
  S::Register(bank, "poolHit", 0.65f, [](Synth& s) { Splash(s, 0, 0.12f, 433); });
  S::Register(bank, "DuckPond", 0.6f, [](Synth& s) {
    // A rubber-duck squeak: a nasal square with a quick pitch wobble.
    s.Add(Note::Square(700).Duty(0.2f).Sweep(520).Lp(2500).Vibrato(18, 0.7f)
              .Adsr(0.01f, 0.05f, 0.7f, 0.05f).Len(0.12f).Gain(0.35f));
    // Begins at 0.12 s, the length of the squeak, so that only the squeak's release overlaps it.
    Splash(s, 0.12f, 0.08f, 439);
  });
  S::Register(bank, "Lemon", 0.65f, [](Synth& s) {
    S::Pop(s, 0, S::Pent(3), 0.5f, 0.07f);
    S::Crack(s, 0.01f, 0.06f, 5000, 1500, 0.35f, 443);
  });
  S::Register(bank, "ChangeChameleon", 0.6f, [](Synth& s) {
    // One octave up, C5 to C6, with a vibrato wide enough to make the glide wobble.
    s.Add(Note::Sine(S::Pent(0)).Sweep(S::Pent(5)).Vibrato(9, 1.5f).Adsr(0.02f, 0.1f, 0.6f, 0.1f)
              .Len(0.28f).Gain(0.4f));
  });

  // Bands and bandages.
  S::Register(bank, "Band", 0.65f, [](Synth& s) {
    // Falls an octave with a fast vibrato, like a snapped rubber band; BandageCreate glides upward
    // instead, so the two are easy to tell apart.
    s.Add(Note::Triangle(220).Sweep(110).Vibrato(30, 0.6f).Pluck(0.12f).Gain(0.5f));
    S::Crack(s, 0, 0.025f, 4000, 800, 0.4f, 449);
  });
  S::Register(bank, "BandageCreate", 0.6f, [](Synth& s) {
    s.Add(Note::Triangle(200).Sweep(420).Adsr(0.05f, 0.1f, 0.5f, 0.1f).Len(0.2f).Gain(0.35f));
    S::Whoosh(s, 0, 0.25f, 1500, 3000, 0.2f, 457);
  });

  // Boxes of colour and time.
  S::Register(bank, "ColorBox", 0.7f, [](Synth& s) {
    // The pop rises from A5 to A6, and the C6 and E6 chord enters 0.03 s later, while the pop
    // still sounds.
    S::Pop(s, 0, S::Pent(4), 0.5f);
    s.AddChord(Note::Triangle(0).Pluck(0.15f).Gain(0.2f), {S::Pent(5), S::Pent(7)}, 0.03f);
  });
  S::Register(bank, "TimeBomb", 0.55f, [](Synth& s) {
    S::Click(s, 0, 2000, 0.5f);
    S::Click(s, 0.11f, 1600, 0.4f);
  });
  S::Register(bank, "TimeBombNoTime", 0.65f, [](Synth& s) {
    // Beeps of 0.08 s start every 0.14 s, at 0, 0.14 and 0.28 s. With the 0.02 s release that
    // leaves about 0.04 s of silence between them, which keeps them apart.
    for (int i = 0; i < 3; ++i) {
      s.Add(Note::Square(880).Duty(0.5f).Lp(4000).Adsr(0.003f, 0.02f, 0.7f, 0.02f).Len(0.08f).Gain(0.3f),
            0.14f * i);
    }
  });

  // Machinery.
  S::Register(bank, "TurnSwitch", 0.6f, [](Synth& s) {
    S::Click(s, 0, 900, 0.5f);
    S::Knock(s, 0.07f, 350, 0.35f, 461);
  });
  S::Register(bank, "TurnDestroy", 0.75f, [](Synth& s) {
    S::Crack(s, 0, 0.2f, 3000, 300, 0.6f, 463);
    S::Knock(s, 0, 260, 0.4f, 467);
    S::Clank(s, 0.03f, 450, 0.15f, 0.2f);
  });
  S::Register(bank, "GearActive", 0.55f, [](Synth& s) {
    // Even clicks are lower and odd ones higher, like a tooth catching and letting go; the sixth
    // starts at 0.275 s.
    for (int i = 0; i < 6; ++i) S::Click(s, 0.055f * i, i % 2 ? 1300 : 1100, 0.4f);
  });
  S::Register(bank, "GearPush", 0.65f, [](Synth& s) {
    S::Knock(s, 0, 140, 0.6f, 479);
    S::Clank(s, 0.01f, 380, 0.15f, 0.2f);
  });
  S::Register(bank, "RailActive", 0.55f, [](Synth& s) {
    // Each pass is a knock with a crack 20 ms behind it. The knocks use seeds 487 to 490 and the
    // cracks 491 to 494, so a fifth pass would make a knock reuse the first crack's seed.
    for (int i = 0; i < 4; ++i) {
      S::Knock(s, 0.09f * i, 260, 0.35f, 487 + i);
      S::Crack(s, 0.09f * i + 0.02f, 0.03f, 4000, 1500, 0.2f, 491 + i);
    }
    // Lasts 0.4 s, so it spans the four passes, whose last crack starts at 0.29 s.
    S::Whoosh(s, 0, 0.4f, 600, 1500, 0.15f, 499);
  });
}

}  // namespace foundation
