/*
 * Describes the board's sound effects as small recipes and registers each with the sound bank
 * under its clip name. A recipe is a lambda that captures nothing and layers notes and SoundShapes
 * helpers onto the Synth it is given, so no clip depends on another. Start times are seconds from
 * the clip's beginning, and most of the craft lies in lining layers up: a swing must end where its
 * hit begins, a run where its burst lands. Melodic parts mostly take pitches as steps of one scale
 * through Pent, which keeps overlapping effects in tune with each other.
 */
#include "foundation/sounds/BoardSounds.h"

#include "foundation/sounds/SoundShapes.h"

namespace foundation {

using engine::Note;
using engine::Synth;
using S = SoundShapes;

void BoardSounds::Register(engine::SoundBank& bank) {
  // Pieces.
  S::Register(bank, "BlockTouch", 0.45f, [](Synth& s) { S::Click(s, 0, S::Pent(7), 0.5f); });
  // Two layers start together: a rush of noise and a soft tone gliding from scale step 0 up to
  // step 4.
  S::Register(bank, "BlockSwap", 0.6f, [](Synth& s) {
    S::Whoosh(s, 0, 0.16f, 1200, 4500, 0.5f, 31);
    s.Add(Note::Sine(S::Pent(0)).Sweep(S::Pent(4)).Adsr(0.01f, 0.05f, 0.4f, 0.06f).Len(0.08f).Gain(0.3f));
  });
  S::Register(bank, "BlockDrop", 0.5f, [](Synth& s) {
    // The quick fall from 260 to 130 Hz makes the thud, and the short crack on top gives it an
    // edge.
    s.Add(Note::Sine(260).Sweep(130, 0.06f).Pluck(0.1f, 0.002f).Gain(0.7f));
    S::Crack(s, 0, 0.02f, 1500, 200, 0.25f, 37);
  });
  S::Register(bank, "block_Match", 0.7f, [](Synth& s) { S::Pop(s, 0, S::Pent(2), 0.6f); });
  S::Register(bank, "block_Generate_Item", 0.7f, [](Synth& s) {
    // Triangle(0) is only a template: AddArpeggio supplies the pitches. Five tones 0.045 s apart
    // start at 0 to 0.18 s, so the sparkle at 0.12 s joins before the run has ended.
    s.AddArpeggio(Note::Triangle(0).Pluck(0.14f).Gain(0.35f),
                  {S::Pent(0), S::Pent(2), S::Pent(3), S::Pent(5), S::Pent(7)}, 0.0f, 0.045f);
    S::Sparkle(s, 0.12f, 0.2f, 4, 0.15f, 41);
  });
  // Combos: the same pop climbing a further step of the scale for each grade.
  S::Register(bank, "Combo_Nice", 0.75f, [](Synth& s) {
    S::Pop(s, 0, S::Pent(4));
    S::Chime(s, 0.08f, S::Pent(7), 0.3f);
  });
  S::Register(bank, "Combo_Perfect", 0.78f, [](Synth& s) {
    S::Pop(s, 0, S::Pent(5));
    S::Chime(s, 0.07f, S::Pent(7), 0.25f, 0.35f);
    S::Chime(s, 0.14f, S::Pent(9), 0.35f);
  });
  S::Register(bank, "Combo_Fantastic", 0.8f, [](Synth& s) {
    S::Pop(s, 0, S::Pent(6));
    // Four chimes start at 0.06, 0.12, 0.18 and 0.24 s on steps 8 to 11, carrying on upward from
    // the pop on step 6.
    for (int i = 0; i < 4; ++i) S::Chime(s, 0.06f + 0.06f * i, S::Pent(8 + i), 0.3f, 0.32f);
    S::Sparkle(s, 0.2f, 0.3f, 5, 0.12f, 43);
  });

  // Special pieces.
  S::Register(bank, "BombDirect", 0.8f, [](Synth& s) {
    S::Zap(s, 0, 1800, 220, 0.3f);
    S::Whoosh(s, 0, 0.3f, 6000, 800, 0.4f, 47);
  });
  S::Register(bank, "BombX", 0.8f, [](Synth& s) {
    S::Zap(s, 0, 2200, 330, 0.28f);
    // Starting 0.05 s late and lower lets the second zap be heard as a separate stroke instead of
    // melting into the first.
    S::Zap(s, 0.05f, 1600, 260, 0.25f, 0.3f);
  });
  S::Register(bank, "BombCircle", 0.9f, [](Synth& s) { S::Boom(s, 0, 0.55f, 0.8f, 53); });
  S::Register(bank, "BombCross", 0.85f, [](Synth& s) {
    S::Zap(s, 0, 1900, 240, 0.3f);
    S::Zap(s, 0.07f, 1400, 200, 0.3f, 0.35f);
    S::Whoosh(s, 0, 0.35f, 5000, 700, 0.35f, 59);
  });
  S::Register(bank, "BombBigCross", 0.9f, [](Synth& s) {
    S::Zap(s, 0, 2400, 180, 0.45f, 0.5f);
    // Negative steps lie below the scale's base, so Pent has to keep accepting them. The chord
    // puts weight under the zap, and the boom follows 0.05 s in.
    s.AddChord(Note::Saw(0).Lp(2500, 600).Pluck(0.45f, 0.005f).Gain(0.15f),
               {S::Pent(-5), S::Pent(-3), S::Pent(-2)});
    S::Boom(s, 0.05f, 0.45f, 0.45f, 61);
  });
  S::Register(bank, "BombBigX", 0.9f, [](Synth& s) {
    S::Zap(s, 0, 2800, 260, 0.4f, 0.45f);
    S::Zap(s, 0.06f, 2000, 200, 0.4f, 0.35f);
    S::Boom(s, 0.04f, 0.4f, 0.4f, 67);
  });
  S::Register(bank, "BombDoubleCircle", 0.95f, [](Synth& s) {
    S::Boom(s, 0, 0.8f, 0.85f, 71);
    // The second boom comes 0.12 s after the first, while that one still sounds, so the pair reads
    // as a double blast.
    S::Boom(s, 0.12f, 0.9f, 0.6f, 73);
  });
  S::Register(bank, "BombRainbow", 0.85f, [](Synth& s) {
    std::vector<float> up;
    // Ten rising steps 0.04 s apart, the last at 0.36 s. The sparkle enters at 0.3 s, just before
    // the top.
    for (int i = 0; i < 10; ++i) up.push_back(S::Pent(i));
    s.AddArpeggio(Note::Triangle(0).Pluck(0.18f).Gain(0.3f), up, 0.0f, 0.04f);
    S::Whoosh(s, 0, 0.6f, 2000, 9000, 0.25f, 79);
    S::Sparkle(s, 0.3f, 0.4f, 6, 0.15f, 83);
  });
  S::Register(bank, "DoubleRainbowReady", 0.8f, [](Synth& s) {
    // A riser: tension building until the burst.
    s.Add(Note::Saw(S::Pent(-5)).Sweep(S::Pent(5)).Lp(800, 6000).Vibrato(6, 0.3f)
              .Adsr(0.3f, 0.2f, 0.8f, 0.15f).Len(1.0f).Gain(0.35f));
    // Lasts 1.15 s to match the saw above, which is held for 1.0 s and released over 0.15 s.
    // Change the two together or one layer will hang on alone.
    S::Whoosh(s, 0, 1.15f, 500, 8000, 0.4f, 89);
  });
  S::Register(bank, "BombDoubleRainbow", 0.95f, [](Synth& s) {
    std::vector<float> up;
    // Steps -5 to 11 make 17 tones; at 0.03 s apart the last starts at 0.48 s. The boom at 0.45 s
    // therefore lands as the run reaches its top, so a change in range or spacing needs a new boom
    // time.
    for (int i = -5; i < 12; ++i) up.push_back(S::Pent(i));
    s.AddArpeggio(Note::Triangle(0).Pluck(0.2f).Gain(0.28f), up, 0.0f, 0.03f);
    S::Boom(s, 0.45f, 1.0f, 0.8f, 97);
    S::Sparkle(s, 0.5f, 0.8f, 8, 0.15f, 101);
  });

  // Boosters.
  S::Register(bank, "CashBlockSelect", 0.65f, [](Synth& s) {
    S::Click(s, 0, S::Pent(5), 0.4f);
    S::Chime(s, 0.03f, S::Pent(9), 0.25f);
  });
  S::Register(bank, "UseHammer", 0.85f, [](Synth& s) {
    S::Whoosh(s, 0, 0.15f, 1500, 5000, 0.3f, 103);
    // Knock and clank share 0.14 s, the moment the 0.15 s swing runs out. Move all three together
    // to keep the blow on the end of the swing.
    S::Knock(s, 0.14f, 160, 0.8f, 107);
    S::Clank(s, 0.14f, 420, 0.25f, 0.3f);
  });
  S::Register(bank, "UseShuffle", 0.7f, [](Synth& s) {
    S::Whoosh(s, 0, 0.5f, 1000, 5000, 0.4f, 109);
    // Six knocks from 0.05 to 0.40 s, inside the 0.5 s rush. i % 3 repeats the pitches 500, 560,
    // 620, so they rattle without climbing like a tune.
    for (int i = 0; i < 6; ++i) S::Knock(s, 0.05f + 0.07f * i, 500 + 60 * (i % 3), 0.25f, 113 + i);
  });

  // Missions and stars.
  S::Register(bank, "GetStarInPlay", 0.7f, [](Synth& s) {
    // The third tone starts at 2 x 0.05 = 0.1 s, exactly when the sparkle begins.
    s.AddArpeggio(Note::Sine(0).Pluck(0.22f).Gain(0.4f), {S::Pent(5), S::Pent(7), S::Pent(10)}, 0, 0.05f);
    S::Sparkle(s, 0.1f, 0.2f, 3, 0.12f, 127);
  });
  S::Register(bank, "CollectRelic", 0.7f, [](Synth& s) {
    s.AddArpeggio(Note::Sine(0).Pluck(0.3f).Gain(0.35f).Vibrato(5, 0.15f),
                  {S::Pent(2), S::Pent(4), S::Pent(7), S::Pent(9)}, 0, 0.07f);
    S::Whoosh(s, 0, 0.4f, 3000, 8000, 0.15f, 131);
  });
  S::Register(bank, "RelicDrop", 0.7f, [](Synth& s) {
    // A low tone falling from 200 to 90 Hz is the landing; the chime 0.04 s later marks it as
    // something worth having.
    s.Add(Note::Sine(200).Sweep(90, 0.08f).Pluck(0.15f).Gain(0.6f));
    S::Chime(s, 0.04f, S::Pent(7), 0.3f, 0.3f);
  });
  S::Register(bank, "mission_Stone", 0.65f, [](Synth& s) {
    S::Knock(s, 0, 220, 0.6f, 137);
    S::Crack(s, 0, 0.06f, 2200, 300, 0.3f, 139);
  });

  // End of a stage.
  S::Register(bank, "RemainMoveFireworkShoot", 0.7f, [](Synth& s) {
    s.Add(Note::Sine(900).Sweep(2400).Adsr(0.02f, 0.1f, 0.5f, 0.05f).Len(0.2f).Gain(0.25f));
    // Pop and crack wait until 0.22 s, just after the 0.2 s rising whistle.
    S::Pop(s, 0.22f, S::Pent(7), 0.5f, 0.08f);
    S::Crack(s, 0.22f, 0.12f, 5000, 800, 0.3f, 149);
  });
  S::Register(bank, "ClearFirework", 0.9f, [](Synth& s) {
    s.Add(Note::Sine(700).Sweep(2000).Adsr(0.03f, 0.2f, 0.4f, 0.05f).Len(0.35f).Gain(0.2f));
    S::Boom(s, 0.38f, 0.6f, 0.6f, 151);
    // Eight crackles from 0.5 to 0.92 s trail through the fading boom that starts at 0.38 s.
    for (int i = 0; i < 8; ++i) S::Crack(s, 0.5f + 0.06f * i, 0.03f, 7000, 2000, 0.3f, 157 + i);
  });
  S::Register(bank, "ClearBravo", 0.85f, [](Synth& s) {
    // Fanfare: C-E-G, then the full chord held.
    const Note brass = Note::Saw(0).Lp(3500).Adsr(0.015f, 0.08f, 0.6f, 0.12f).Len(0.14f).Gain(0.22f);
    s.AddArpeggio(brass, {Synth::Midi(60), Synth::Midi(64), Synth::Midi(67)}, 0, 0.13f);
    // A copy, so the longer envelope does not touch the short notes. It keeps the filter and gain
    // of brass.
    Note held = brass;
    held.Len(0.6f).Adsr(0.02f, 0.2f, 0.6f, 0.3f);
    // The three short notes take 3 x 0.13 = 0.39 s, so the held chord falls where a fourth would.
    // Changing the spacing means changing this time too.
    s.AddChord(held, {Synth::Midi(60), Synth::Midi(64), Synth::Midi(67), Synth::Midi(72)}, 0.39f);
    S::Sparkle(s, 0.4f, 0.6f, 6, 0.1f, 167);
  });
  S::Register(bank, "ClearStar", 0.8f, [](Synth& s) {
    s.AddArpeggio(Note::Triangle(0).Pluck(0.3f).Gain(0.35f),
                  {S::Pent(5), S::Pent(7), S::Pent(8), S::Pent(10)}, 0, 0.06f);
    S::Sparkle(s, 0.2f, 0.3f, 4, 0.15f, 173);
  });
  S::Register(bank, "ClearPopup", 0.75f, [](Synth& s) {
    S::Whoosh(s, 0, 0.2f, 1500, 6000, 0.25f, 179);
    // Chord and chime both enter at 0.12 s, before the 0.2 s whoosh has ended, so there is no gap
    // between them.
    s.AddChord(Note::Sine(0).Adsr(0.01f, 0.3f, 0.3f, 0.4f).Len(0.4f).Gain(0.25f),
               {S::Pent(0), S::Pent(2), S::Pent(3), S::Pent(5)}, 0.12f);
    S::Chime(s, 0.12f, S::Pent(7), 0.5f, 0.3f);
  });
  S::Register(bank, "FailPopup", 0.75f, [](Synth& s) {
    // Falling and slightly sour: each step lower and flatter than the last.
    const Note sad = Note::Triangle(0).Adsr(0.01f, 0.1f, 0.6f, 0.15f).Len(0.2f).Gain(0.4f).Lp(3000);
    s.AddArpeggio(sad, {Synth::Midi(67), Synth::Midi(65), Synth::Midi(62)}, 0, 0.22f);
    Note last = sad;
    // Copied from sad with a real pitch in place of 0: it slides from MIDI note 60 down to 55. It
    // starts at 3 x 0.22 = 0.66 s, the next slot after the run 67, 65, 62.
    last.Hz(Synth::Midi(60)).Sweep(Synth::Midi(55)).Len(0.45f).Vibrato(5, 0.2f);
    s.Add(last, 0.66f);
  });
}

}  // namespace foundation
