/*
 * Keeps the languages of each localizer and one shared pointer to the active localizer. Loading
 * reads the file, parses it into sections and refits the selected index; lookups use the selected
 * section only while active. index_ is -1 exactly when there are no sections, so a test for a
 * negative index is enough before using sections_.
 */
#include "platform/grid/Localizer.h"

#include "platform/grid/EFileError.h"
#include "platform/grid/GridTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace korvo::grid {

namespace {

const Localizer* g_current = nullptr;

std::string SystemReason() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("read failed");
}

// std::ifstream opens for reading only and takes no lock, so other readers are never kept out.
std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw EFileError(path, "is a folder");
  // Cleared so that a failed open does not report an error left by an earlier call.
  errno = 0;
  std::ifstream file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) throw EFileError(path, SystemReason());
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw EFileError(path, SystemReason());
  return content.str();
}

}  // namespace

Localizer::Localizer(std::string name) : name_(std::move(name)) {}

Localizer::~Localizer() {
  // Without this, GridText would go on asking a destroyed localizer.
  if (g_current == this) g_current = nullptr;
}

// The file is read before LoadFromText runs, so a read error leaves the old languages in place.
void Localizer::LoadFromFile(const std::string& path) { LoadFromText(ReadWholeFile(path)); }

void Localizer::LoadFromText(std::string_view text) {
  sections_ = ParseIniText(text);
  // With index 4 and three languages loaded, 2 is selected; from -1, the first language is.
  index_ = Clamp(std::max(index_, 0));
}

std::vector<std::string> Localizer::Languages() const {
  std::vector<std::string> names;
  for (const IniSection& section : sections_) names.push_back(section.name);
  return names;
}

int Localizer::Clamp(int index) const {
  // This test must come first: std::clamp is undefined when its upper bound, here -1, is below its
  // lower one.
  if (sections_.empty()) return -1;
  return std::clamp(index, 0, LanguageCount() - 1);
}

void Localizer::SetLanguageIndex(int index) { index_ = Clamp(index); }

std::string Localizer::LanguageName() const {
  return index_ < 0 ? std::string() : sections_[static_cast<std::size_t>(index_)].name;
}

bool Localizer::Active() const { return g_current == this; }

void Localizer::SetActive(bool active) {
  if (active) {
    g_current = this;
  } else if (g_current == this) {
    g_current = nullptr;
  }
}

std::string Localizer::Text(std::string_view key) const {
  if (Active() && index_ >= 0) {
    const auto& values = sections_[static_cast<std::size_t>(index_)].values;
    auto found = values.find(key);
    if (found != values.end() && !found->second.empty()) return found->second;
  }
  return BuiltInGridText(key);
}

const Localizer* Localizer::Current() { return g_current; }

}  // namespace korvo::grid
