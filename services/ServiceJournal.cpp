#include "services/ServiceJournal.h"

#include <filesystem>
#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace services {

void ServiceJournal::Add(const std::string& call, engine::Json args, engine::Json answer) {
  engine::Json raw{{"time", engine::Clock::Now().ToIso()},
                   {"frame", engine::Runtime::Get().frameCount()},
                   {"call", call},
                   {"args", std::move(args)},
                   {"answer", std::move(answer)}};
  // A secret that reached an argument by mistake is hidden here as in the log. Text the scrub
  // leaves as it was, written from well-formed strings, reads back as the entry itself; only
  // then is the entry kept as made, without reading its text back.
  std::string text;
  bool wellFormed = true;
  try {
    text = raw.dump(-1, ' ', false, engine::Json::error_handler_t::strict);
  } catch (const engine::Json::exception&) {
    wellFormed = false;
    text = raw.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  }
  std::string scrubbed = engine::Log::Scrubbed(text);
  engine::Json entry;
  if (wellFormed && scrubbed == text) {
    entry = std::move(raw);
  } else {
    entry = engine::ParseJson(scrubbed);
    if (entry.is_discarded()) entry = {{"call", call}, {"args", "(unreadable)"}};
    text = entry.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  }
  if (!file_.empty()) {
    std::ofstream out(file_, std::ios::app);
    if (!out) {
      // The folder is made when the file cannot be opened, not asked after at every entry.
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
      out.open(file_, std::ios::app);
    }
    if (out) out << text << '\n';
    else engine::Log::Warning("ServiceJournal: cannot append to ", file_);
  }
  if (entries_.size() >= kKept) entries_.pop_front();
  entries_.push_back(std::move(entry));
  ++added_;
}

const engine::Json* ServiceJournal::Added(uint64_t n) const {
  const uint64_t first = added_ - entries_.size();
  if (n < first || n >= added_) return nullptr;
  return &entries_[static_cast<size_t>(n - first)];
}

engine::Json ServiceJournal::ToJson() const {
  engine::Json out = engine::Json::array();
  for (const auto& e : entries_) out.push_back(e);
  return out;
}

}  // namespace services
