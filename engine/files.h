// Files of the working folder. Every writer replaces its file atomically
// (a temporary file of its own beside it, every write and the close checked,
// flushed, renamed over the old one, the folder flushed): a failed write
// leaves the old file as it was, says so on standard error and returns false.
// Readers take only regular files, and never more than their limit.
#pragma once
#include <cstddef>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pk {

bool file_exists(const std::string& path);
bool file_delete(const std::string& path);
bool dir_exists(const std::string& path);
bool dir_create(const std::string& path);  // with its parents
// Names (not paths) of the files in `dir` matching a wildcard such as "*.sav",
// sorted by name.
std::vector<std::string> find_files(const std::string& dir, const std::string& pattern);

// When a replaced file must be on the disk itself: before the writer returns
// (`now`), or within a moment, flushed by a helper thread while the game goes
// on (`soon`: the new file is in place at once, safe against a crash of the
// game, and safe against a power loss a moment later).
enum class Durable { now, soon };
bool write_file_atomic(const std::string& path, const std::string& bytes,
                       Durable when = Durable::now);
// Waits until every file written `soon` or in the background so far is on
// the disk.
void flush_written_files();

// A whole file written by the helper thread (atomically, and flushed to disk
// before it counts as written), while the game goes on: the game looks each
// frame whether it is done. A later write of the same file, either way,
// comes after it.
class BackgroundWrite {
 public:
  enum State { pending, written, refused };
  bool done() const { return state_.load() != pending; }
  bool ok() const { return state_.load() == written; }
  void wait() const;
  static std::shared_ptr<const BackgroundWrite> failed();
  std::atomic<int> state_{pending};
};
std::shared_ptr<const BackgroundWrite> write_file_in_background(const std::string& path,
                                                                std::string bytes);

// No file the game reads comes near this; a larger one is refused unread.
inline constexpr size_t kLargestReadFile = size_t(64) << 20;
enum class ReadFail { none, missing, refused };
// The whole file, or nullopt: missing (said nowhere, it is the callers'
// ordinary case), or refused with a word on standard error (a folder, a
// device or a pipe, larger than `limit`, a read error).
std::optional<std::string> read_file(const std::string& path, size_t limit = kLargestReadFile,
                                     ReadFail* why = nullptr);

// Text files by lines ("\n" or "\r\n"); the writer puts "\n" between lines and
// none after the last.
std::optional<std::vector<std::string>> read_lines(const std::string& path,
                                                   size_t limit = kLargestReadFile);
bool write_lines(const std::string& path, const std::vector<std::string>& lines);

// A byte buffer holding one zero-terminated UTF-8 string.
bool buffer_save_string(const std::string& path, const std::string& text);
// Up to the first zero.
std::optional<std::string> buffer_load_string(const std::string& path,
                                              size_t limit = kLargestReadFile);

// INI files: open, key exists, read number with a default, write number, close
// (close writes the file when something changed).
class Ini {
 public:
  // A missing file opens empty; one that is there but cannot be read does not
  // open (false), so that nothing is written over it.
  bool open(const std::string& path);
  bool key_exists(const std::string& section, const std::string& key) const;
  double read_real(const std::string& section, const std::string& key, double def) const;
  std::string read_string(const std::string& section, const std::string& key,
                          const std::string& def) const;
  void write_real(const std::string& section, const std::string& key, double v);
  void write_string(const std::string& section, const std::string& key, const std::string& v);
  bool close(Durable when = Durable::now);  // false when the write failed
  std::string text() const;  // the file as it would be written

 private:
  std::string path_;
  bool dirty_ = false;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
  std::string* find(const std::string& section, const std::string& key);
  const std::string* find(const std::string& section, const std::string& key) const;
};

// Numbers as the game writes them in text files: whole numbers without a
// fraction, others with up to six significant decimals; always the C locale.
std::string number_to_text(double v);
// Parses a whole line as a number; nullopt when it is not one.
std::optional<double> text_to_number(const std::string& s);

}  // namespace pk
