/*
 * Plays clips on mixer channels, passing each voice command to the recorder first, which also
 * issues the voice ids. channelVoice_ links the two sides: it holds, per channel, the voice last
 * started there. An entry stays when its sound ends by itself, so the queries also ask the mixer
 * about the channel. With the device closed that table is empty, commands reach only the recorder,
 * and the queries are answered by it.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps 0..1 to the mixer's integer scale, rounding to nearest: 0.5 gives 64 of 128.
int MixVolume(float volume) {
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(AudioLogger logger, int mixChannels)
    : logger_(std::move(logger)) {
  // Audio started elsewhere is left running at the end; ownsSdlAudio_ is set only when the
  // subsystem was started here.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(std::string("audio: SDL audio init failed (") + SDL_GetError() +
          "); sounds are recorded, not played");
      return;
    }
    ownsSdlAudio_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("audio: cannot open the audio device (") + Mix_GetError() +
        "); sounds are recorded, not played");
    if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSdlAudio_ = false;
    return;
  }
  // Leaves at least one general channel beside the loop channels: a request for 1 asks for 3. The
  // table below is sized by what the mixer actually granted.
  const int channels = Mix_AllocateChannels(std::max(mixChannels, kLoopChannels + 1));
  Mix_ReserveChannels(kLoopChannels);
  channelVoice_.assign(size_t(channels), kNoVoice);
  open_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log(std::string("audio: opened with driver ") + (driver ? driver : "?") + ", " +
      std::to_string(channels) + " channels");
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  if (!open_) return;
  // Chunks may only be freed once no channel reads them.
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::Log(const std::string& line) const {
  if (logger_) logger_(line);
}

// A cached chunk is reused while both the clip's name and its frame count match; otherwise it is
// converted again.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.Name());
  if (it != chunks_.end()) {
    if (it->second.frames == clip.Frames()) return it->second.chunk;
    // Same name, other content: the old chunk must be silent before it goes.
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
      if (Mix_GetChunk(int(ch)) == it->second.chunk) Mix_HaltChannel(int(ch));
    }
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  const std::vector<uint8_t> wav = clip.ToWav();
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
  // The stream reads wav in place, so wav must outlive this call; the 1 makes the mixer close the
  // stream itself.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log("audio: cannot convert clip \"" + clip.Name() + "\" (" + Mix_GetError() + ")");
    return nullptr;
  }
  chunks_[clip.Name()] = {chunk, clip.Frames()};
  return chunk;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
  // Unused channels hold kNoVoice, so without this check the search would return one of them.
  if (voice == kNoVoice) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    if (channelVoice_[ch] == voice) return int(ch);
  }
  return -1;
}

int SdlMixerAudioBackend::FreeChannel(bool loop) {
  const int count = int(channelVoice_.size());
  if (loop) {
    for (int ch = 0; ch < kLoopChannels; ++ch) {
      if (!Mix_Playing(ch)) return ch;
    }
  }
  // Effects (and a third loop) take a general channel; when all are busy the oldest voice
  // gives way, since ids grow with time.
  int oldest = -1;
  for (int ch = kLoopChannels; ch < count; ++ch) {
    if (!Mix_Playing(ch)) return ch;
    // With voices 7, 4 and 9 on the busy channels, the one holding 4 is halted and reused.
    if (oldest < 0 || channelVoice_[ch] < channelVoice_[oldest]) oldest = ch;
  }
  if (oldest >= 0) Mix_HaltChannel(oldest);
  return oldest;
}

VoiceId SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  const VoiceId voice = recorder_.Play(clip, volume, loop);
  if (!open_ || clip.Empty()) return voice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return voice;
  const int ch = FreeChannel(loop);
  if (ch < 0) return voice;
  // The volume goes on before the start so no buffer plays at the channel's old level.
  Mix_Volume(ch, MixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log("audio: cannot play clip \"" + clip.Name() + "\" (" + Mix_GetError() + ")");
    return voice;
  }
  // Overwriting the entry cuts off the channel's former voice, so a late Stop or SetVolume with
  // the old id cannot touch the new sound.
  channelVoice_[size_t(ch)] = voice;
  return voice;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
  recorder_.Stop(voice);
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[size_t(ch)] = kNoVoice;
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
  recorder_.Pause(voice);
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Pause(ch);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
  recorder_.Resume(voice);
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Resume(ch);
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  recorder_.SetVolume(voice, volume);
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (!open_) return recorder_.IsPlaying(voice);
  const int ch = ChannelOf(voice);
  // The mixer counts a paused channel as playing, hence the second test.
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlMixerAudioBackend::IsPaused(VoiceId voice) const {
  if (!open_) return recorder_.IsPaused(voice);
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

// Needed with an open device too: the recorder's one-shots end only through its own clock.
void SdlMixerAudioBackend::Tick(float seconds) { recorder_.Tick(seconds); }

}  // namespace engine
