// The game's sounds are made here rather than loaded: notes are rendered into a float buffer at
// 44100 Hz (mono or stereo), summed, filtered and brought to a fixed peak with headroom. Noise is
// drawn from a seeded generator, so the same recipe gives the same bytes on every run.
//
// A one-shot buffer grows to hold every note it is given and gets short fades at both ends; a
// loop buffer has a fixed length and wraps note tails round to its start, so that the last
// sample runs straight into the first when the loop repeats.
//
// Asked for the length only (ClipDetail::LengthOnly), a synth renders nothing: it only tracks
// how long the buffer would grow, and Finish hands over a clip of exactly that length.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Note.h"

namespace engine {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  // A one-shot buffer, empty until notes are added.
  explicit Synth(int channels = 1, int sampleRate = kSampleRate, ClipDetail detail = ClipDetail::Samples);
  // A loop of fixed length.
  static Synth Loop(float seconds, int channels = 2, int sampleRate = kSampleRate,
                    ClipDetail detail = ClipDetail::Samples);

  // Mixes a note starting `start` seconds in.
  void Add(const Note& note, float start = 0.0f);
  // The same note at every frequency, all starting together.
  void AddChord(const Note& note, const std::vector<float>& freqs, float start = 0.0f);
  // The same note at each frequency in turn, `step` seconds apart.
  void AddArpeggio(const Note& note, const std::vector<float>& freqs, float start, float step);

  // One-pole filters over the whole buffer (a loop is filtered as a circle).
  void LowPass(float hz);
  void HighPass(float hz);
  void Scale(float gain);

  // Brings the peak to `level` (at most 1), adds the edge fades of a one-shot and hands the
  // buffer over as a clip. A silent buffer stays silent.
  AudioClip Finish(const std::string& name, float level = 0.85f);

  int Channels() const { return channels_; }
  int SampleRate() const { return rate_; }
  size_t Frames() const { return frames_; }
  bool Looping() const { return looping_; }
  bool LengthOnly() const { return detail_ == ClipDetail::LengthOnly; }
  const std::vector<float>& Buffer() const { return buffer_; }

  // Equal temperament, A4 = 440 Hz at MIDI 69.
  static float Midi(float midiNote);
  static float Semitones(float hz, float semitones);

  // Renders one note, mono, without placing it (exposed for tests and custom mixing).
  static void Render(const Note& note, int sampleRate, std::vector<float>& out);
  // How many frames Render makes of the note.
  static size_t NoteFrames(const Note& note, int sampleRate);

 private:
  Synth(int channels, int sampleRate, size_t loopFrames, ClipDetail detail);
  void OnePole(float hz, bool highPass);

  int channels_;
  int rate_;
  bool looping_ = false;
  ClipDetail detail_ = ClipDetail::Samples;
  size_t frames_ = 0;
  std::vector<float> buffer_;
  std::vector<float> scratch_;
};

}  // namespace engine
