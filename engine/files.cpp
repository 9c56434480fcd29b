#include "engine/files.h"

// The INI parser is compiled here, in the one file that uses it.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>

namespace pk {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- paths

bool file_exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool file_delete(const std::string& path) {
  if (!file_exists(path)) return false;
  if (::unlink(path.c_str()) != 0) {
    std::fprintf(stderr, "pelko: cannot delete \"%s\": %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool dir_exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool dir_create(const std::string& path) {
  if (path.empty()) return false;
  if (dir_exists(path)) return true;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !dir_exists(path)) {
    std::fprintf(stderr, "pelko: cannot create the folder \"%s\": %s\n", path.c_str(),
                 ec ? ec.message().c_str() : "a file of that name is in the way");
    return false;
  }
  return true;
}

// '*' matches any run of characters (also none), '?' exactly one.
static bool wildcard(const char* p, const char* s) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*s) {
    if (*p == '?' || (*p && *p != '*' && *p == *s)) {
      ++p, ++s;
    } else if (*p == '*') {
      star = p++;
      resume = s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

std::vector<std::string> find_files(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? std::string(".") : dir, ec), end;
  if (ec) return out;  // a missing folder simply holds nothing
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code e2;
    if (it->is_directory(e2)) continue;
    std::string name = it->path().filename().string();
    if (wildcard(pattern.c_str(), name.c_str())) out.push_back(std::move(name));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ---------------------------------------------------------------- whole files

static bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = ENOSPC;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Temporary files are named "<target>.tmp-<process>-<count>": a name of this
// process alone, so two games writing in one folder never meet, and one whose
// process is gone is what a killed write left behind.
namespace {

constexpr size_t kLongestName = 255;  // bytes in one name, on every common file system
constexpr size_t kTempSuffixRoom = 40;

// The folder part of a path ("." for a bare name) and the name in it.
void split_path(const std::string& path, std::string& dir, std::string& name) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    name = path;
  } else {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

// The part before the process number; a very long name is cut so that the
// temporary's name still fits.
std::string temp_prefix(const std::string& name) {
  std::string base = name.size() + kTempSuffixRoom > kLongestName
                         ? name.substr(0, kLongestName - kTempSuffixRoom)
                         : name;
  return base + ".tmp-";
}

// The process that made a temporary of this prefix, or 0 when `entry` is no
// such name.
pid_t temp_owner(const char* entry, const std::string& prefix) {
  if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return 0;
  const char* p = entry + prefix.size();
  long long pid = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) pid = pid * 10 + (*p - '0');
  if (digits == 0 || *p != '-' || pid <= 0 || pid > INT32_MAX) return 0;
  ++p;
  if (*p < '0' || *p > '9') return 0;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == 0 ? pid_t(pid) : 0;
}

// Removes the temporaries of `name` whose writer is no longer running. Done
// at the first write of a file in a run: a write killed later, by another
// game in the same folder, is cleaned up by the next run.
void clean_stale_temps(const std::string& dir, const std::string& name) {
  // Never destroyed: the helper thread still writes while the program ends.
  static std::mutex& mutex = *new std::mutex;
  static std::set<std::string>& cleaned = *new std::set<std::string>;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!cleaned.insert(dir + '/' + name).second) return;
  }
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = temp_prefix(name);
  const pid_t self = ::getpid();
  while (struct dirent* e = ::readdir(d)) {
    pid_t owner = temp_owner(e->d_name, prefix);
    if (owner == 0 || owner == self) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // still writing
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
      continue;
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

// Makes the rename itself last through a power loss. Some file systems cannot
// flush a folder; the file is in place either way.
void flush_folder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool write_now(const std::string& path, const std::string& bytes, Durable when);

// The helper thread: it flushes files written `soon` (a moment later, so that
// a burst of writes is flushed once) and writes whole files handed to it, in
// the order they came. At the end of the program whatever is left is done
// first.
class Flusher {
 public:
  static Flusher& get() {
    static Flusher f;
    return f;
  }
  void add(const std::string& path, const std::string& dir) { push({path, dir, {}, nullptr}); }
  void add_write(const std::string& path, std::string bytes,
                 std::shared_ptr<BackgroundWrite> ticket) {
    push({path, {}, std::move(bytes), std::move(ticket)});
  }
  void drain() {
    std::unique_lock<std::mutex> lock(m_);
    draining_ = true;
    wake_.notify_one();
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
    draining_ = false;
  }
  // Waits while a write of `path` handed over earlier is not done, so that a
  // later write of it never loses to an earlier one.
  void settle(const std::string& path) {
    std::unique_lock<std::mutex> lock(m_);
    if (!writing(path)) return;
    draining_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return !writing(path); });
    draining_ = false;
  }
  ~Flusher() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  struct Job {
    std::string path, dir;  // a flush: the file and its folder
    std::string bytes;      // a write: the whole file
    std::shared_ptr<BackgroundWrite> ticket;
  };
  void push(Job j) {
    std::lock_guard<std::mutex> lock(m_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    queue_.push_back(std::move(j));
    wake_.notify_one();
  }
  bool writing(const std::string& path) const {
    if (busy_ && current_ == path) return true;
    for (const Job& j : queue_)
      if (j.ticket && j.path == path) return true;
    return false;
  }
  bool any_write() const {
    for (const Job& j : queue_)
      if (j.ticket) return true;
    return false;
  }
  void run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      // Flushes come in bursts: let one settle (a flush makes the game's
      // next rename wait), but never hold a file back more than half a
      // second. A whole write goes at once.
      auto latest = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      while (!stop_ && !draining_ && !any_write()) {
        size_t before = queue_.size();
        auto until =
            std::min(latest, std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        wake_.wait_until(lock, until);
        if (queue_.size() == before || std::chrono::steady_clock::now() >= latest) break;
      }
      std::vector<Job> work;
      work.swap(queue_);
      busy_ = true;
      // A file flushed twice before its turn is flushed once, as it stands.
      std::set<std::string> flushed, dirs;
      for (Job& j : work) {
        current_ = j.path;
        lock.unlock();
        if (j.ticket) {
          bool ok = write_now(j.path, j.bytes, Durable::now);
          j.ticket->state_.store(ok ? BackgroundWrite::written : BackgroundWrite::refused);
        } else if (flushed.insert(j.path).second) {
          int fd = ::open(j.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
          if (fd >= 0) {
            if (::fsync(fd) != 0)
              std::fprintf(stderr, "pelko: \"%s\" could not be flushed to disk: %s\n",
                           j.path.c_str(), std::strerror(errno));
            ::close(fd);
          }
          dirs.insert(j.dir);
        }
        lock.lock();
        current_.clear();
        done_.notify_all();
      }
      lock.unlock();
      for (const std::string& d : dirs) flush_folder(d);
      lock.lock();
      busy_ = false;
      done_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable wake_, done_;
  std::vector<Job> queue_;
  std::string current_;  // the file being written or flushed
  bool busy_ = false, stop_ = false, draining_ = false;
  std::thread thread_;
};

}  // namespace

void flush_written_files() { Flusher::get().drain(); }

std::shared_ptr<const BackgroundWrite> BackgroundWrite::failed() {
  auto t = std::make_shared<BackgroundWrite>();
  t->state_.store(refused);
  return t;
}

void BackgroundWrite::wait() const {
  while (!done()) flush_written_files();
}

std::shared_ptr<const BackgroundWrite> write_file_in_background(const std::string& path,
                                                                std::string bytes) {
  auto t = std::make_shared<BackgroundWrite>();
  Flusher::get().add_write(path, std::move(bytes), t);
  return t;
}

bool write_file_atomic(const std::string& path, const std::string& bytes, Durable when) {
  Flusher::get().settle(path);
  return write_now(path, bytes, when);
}

namespace {

bool write_now(const std::string& path, const std::string& bytes, Durable when) {
  if (path.empty()) {
    std::fprintf(stderr, "pelko: cannot write a file with no name\n");
    return false;
  }
  std::string dir, name;
  split_path(path, dir, name);
  clean_stale_temps(dir, name);
  std::string tmp;
  auto fail = [&](const char* what, int err, bool made) {
    if (made) ::unlink(tmp.c_str());
    struct stat st;
    bool old = ::lstat(path.c_str(), &st) == 0;
    std::fprintf(stderr, "pelko: cannot write \"%s\" (%s: %s); %s\n", path.c_str(), what,
                 std::strerror(err), old ? "the old file is kept" : "no file was made");
    return false;
  };
  // Made exclusively and never through a link: whatever stands at a name we
  // did not create is left alone.
  static std::atomic<unsigned> counter{0};
  const std::string prefix = dir + '/' + temp_prefix(name) + std::to_string(::getpid()) + '-';
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = prefix + std::to_string(counter.fetch_add(1));
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("open", errno, false);
  if (!write_all(fd, bytes.data(), bytes.size())) {
    int e = errno;
    ::close(fd);
    return fail("write", e, true);
  }
  if (when == Durable::now && ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    return fail("flush", e, true);
  }
  if (::close(fd) != 0) return fail("close", errno, true);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno, true);
  if (when == Durable::now)
    flush_folder(dir);
  else
    Flusher::get().add(path, dir);
  return true;
}

}  // namespace

std::optional<std::string> read_file(const std::string& path, size_t limit, ReadFail* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    std::fprintf(stderr, "pelko: cannot read \"%s\": %s\n", path.c_str(), reason);
    if (why) *why = ReadFail::refused;
    return std::nullopt;
  };
  if (why) *why = ReadFail::none;
  // Opened without waiting, so a pipe with no writer cannot hold the game;
  // what the name stands for is checked on what was opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      if (why) *why = ReadFail::missing;
      return std::nullopt;
    }
    return refuse(std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return refuse("it is a folder");
  if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
  char too_large[96];
  std::snprintf(too_large, sizeof too_large, "it is larger than %zu bytes", limit);
  if (uintmax_t(st.st_size) > limit) return refuse(too_large);
  // The size may change while we read: never more than one byte past the limit.
  std::string out;
  out.resize(size_t(st.st_size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (out.size() > limit) break;
      out.resize(std::min(limit + 1, out.size() * 2));
    }
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse(std::strerror(errno));
    }
    if (n == 0) break;
    have += size_t(n);
  }
  if (have > limit) return refuse(too_large);
  out.resize(have);
  return out;
}

// ---------------------------------------------------------------- lines

std::optional<std::vector<std::string>> read_lines(const std::string& path, size_t limit) {
  auto text = read_file(path, limit);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  const std::string& t = *text;
  size_t start = 0;
  while (start < t.size()) {
    size_t nl = t.find('\n', start);
    size_t end = nl == std::string::npos ? t.size() : nl;
    size_t len = end - start;
    if (len > 0 && t[start + len - 1] == '\r') --len;
    lines.emplace_back(t, start, len);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // A newline at the very end closes the last line; it does not open another.
  return lines;
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return write_file_atomic(path, out);
}

// ---------------------------------------------------------------- buffers

bool buffer_save_string(const std::string& path, const std::string& text) {
  std::string bytes = text;
  bytes.push_back('\0');
  return write_file_atomic(path, bytes);
}

std::optional<std::string> buffer_load_string(const std::string& path, size_t limit) {
  auto bytes = read_file(path, limit);
  if (!bytes) return std::nullopt;
  size_t z = bytes->find('\0');
  if (z != std::string::npos) bytes->resize(z);
  return bytes;
}

// ---------------------------------------------------------------- numbers

static std::string whole_text(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
  return std::string(buf, r.ptr);
}

static bool is_whole(double v) { return std::floor(v) == v && std::fabs(v) < 9.0e15; }

std::string number_to_text(double v) {
  if (!std::isfinite(v)) return "0";
  if (is_whole(v)) return whole_text(v);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  char* end = r.ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  std::string_view t(buf, size_t(end - buf));
  if (t.empty() || t == "-0") return "0";
  return std::string(t);
}

// Store values: whole numbers bare, others the shortest text that reads back
// to the same number.
static std::string exact_number_text(double v) {
  if (!std::isfinite(v)) return "0";
  if (is_whole(v)) return whole_text(v);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<double> text_to_number(const std::string& s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = s.size();
  while (b < e && space(s[b])) ++b;
  while (e > b && space(s[e - 1])) --e;
  if (b == e) return std::nullopt;
  bool neg = false;
  if (s[b] == '+' || s[b] == '-') {
    neg = s[b] == '-';
    ++b;
  }
  if (b == e || !(std::isdigit(static_cast<unsigned char>(s[b])) || s[b] == '.'))
    return std::nullopt;  // no second sign, no "inf" or "nan"
  double v = 0;
  auto r = std::from_chars(s.data() + b, s.data() + e, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return std::nullopt;
  if (r.ec != std::errc() || r.ptr != s.data() + e || !std::isfinite(v)) return std::nullopt;
  return neg ? -v : v;
}

// ---------------------------------------------------------------- INI

bool Ini::open(const std::string& path) {
  path_ = path;
  dirty_ = false;
  sections_.clear();
  ReadFail why = ReadFail::none;
  auto text = read_file(path, kLargestReadFile, &why);
  if (!text) return why == ReadFail::missing;
  // A section header without its closing bracket would swallow the keys after
  // it into a nameless section; it is a malformed line like any other.
  std::string clean;
  clean.reserve(text->size());
  // The parser ends a line at a lone "\r" too, so this pass does as well.
  for (size_t at = 0; at < text->size();) {
    size_t nl = text->find_first_of("\r\n", at);
    size_t end = nl == std::string::npos ? text->size() : nl + 1;
    std::string_view line(text->data() + at, end - at);
    at = end;
    // A byte-order mark is no part of a name; the parser skips only the
    // file's first, so one that starts a rewritten file would change a key.
    std::string unmarked;
    if (line.find("\xEF\xBB\xBF") != std::string_view::npos) {
      size_t i = 0;
      for (; i < line.size(); ++i) {
        if (line[i] == ' ' || line[i] == '\t') {
          unmarked += line[i];
        } else if (line.substr(i, 3) == "\xEF\xBB\xBF") {
          i += 2;
        } else {
          break;
        }
      }
      unmarked.append(line.substr(i));
      line = unmarked;
    }
    size_t first = line.find_first_not_of(" \t");
    bool broken = first != std::string_view::npos && line[first] == '[' &&
                  line.find(']', first) == std::string_view::npos;
    if (broken)
      std::fprintf(stderr, "pelko: \"%s\": skipping the malformed line \"%.*s\"\n", path.c_str(),
                   int(line.find_last_not_of("\r\n") + 1), line.data());
    else
      clean.append(line);
  }
  CSimpleIniA ini;
  ini.SetUnicode(false);
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  if (ini.LoadData(clean.data(), clean.size()) < 0) {
    std::fprintf(stderr, "pelko: cannot read the settings in \"%s\"; starting empty\n",
                 path.c_str());
    return true;
  }
  CSimpleIniA::TNamesDepend secs;
  ini.GetAllSections(secs);
  secs.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& sec : secs) {
    auto& entries =
        sections_.emplace_back(sec.pItem, std::vector<std::pair<std::string, std::string>>{})
            .second;
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(sec.pItem, keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& k : keys) {
      const char* v = ini.GetValue(sec.pItem, k.pItem, "");
      entries.emplace_back(k.pItem, v ? v : "");
    }
  }
  return true;
}

// Sections and keys match without regard to case, as the parser merges them.
static bool same_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string* Ini::find(const std::string& section, const std::string& key) {
  for (auto& [name, entries] : sections_)
    if (same_name(name, section))
      for (auto& [k, v] : entries)
        if (same_name(k, key)) return &v;
  return nullptr;
}

const std::string* Ini::find(const std::string& section, const std::string& key) const {
  return const_cast<Ini*>(this)->find(section, key);
}

bool Ini::key_exists(const std::string& section, const std::string& key) const {
  return find(section, key) != nullptr;
}

double Ini::read_real(const std::string& section, const std::string& key, double def) const {
  const std::string* v = find(section, key);
  if (!v) return def;
  auto n = text_to_number(*v);
  return n ? *n : def;
}

std::string Ini::read_string(const std::string& section, const std::string& key,
                             const std::string& def) const {
  const std::string* v = find(section, key);
  return v ? *v : def;
}

void Ini::write_real(const std::string& section, const std::string& key, double v) {
  write_string(section, key, exact_number_text(v));
}

void Ini::write_string(const std::string& section, const std::string& key, const std::string& v) {
  // A line break would split the value into a second, stray line.
  std::string clean = v;
  std::replace(clean.begin(), clean.end(), '\n', ' ');
  std::replace(clean.begin(), clean.end(), '\r', ' ');
  if (std::string* cur = find(section, key)) {
    if (*cur != clean) {
      *cur = clean;
      dirty_ = true;
    }
    return;
  }
  dirty_ = true;
  for (auto& [name, entries] : sections_)
    if (same_name(name, section)) {
      entries.emplace_back(key, clean);
      return;
    }
  sections_.emplace_back(section, std::vector<std::pair<std::string, std::string>>{{key, clean}});
}

std::string Ini::text() const {
  CSimpleIniA ini;
  ini.SetUnicode(false);
  ini.SetSpaces(false);
  for (const auto& [name, entries] : sections_) {
    ini.SetValue(name.c_str(), nullptr, nullptr);
    for (const auto& [k, v] : entries) ini.SetValue(name.c_str(), k.c_str(), v.c_str());
  }
  std::string out;
  ini.Save(out, false);
  return out;
}

bool Ini::close(Durable when) {
  bool ok = true;
  if (dirty_) ok = write_file_atomic(path_, text(), when);
  dirty_ = false;
  sections_.clear();
  path_.clear();
  return ok;
}

}  // namespace pk
