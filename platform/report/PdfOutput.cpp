/*
 * Writes PDF files through a factory that one process-wide variable holds. WritePdfFile makes an
 * empty file beside the target, has the installed factory open a sink on it, lets the caller
 * write, and renames the file over the target only when all of that succeeded. An exception on the
 * way leaves the removal to FileBeside's destructor.
 */
#include "platform/report/PdfOutput.h"

#include "platform/report/ReportError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace korvo::report {

namespace {

// A file made beside the target, removed unless Keep() moved it in place.
class FileBeside {
 public:
  explicit FileBeside(const std::string& target) : target_(target) {
    const std::filesystem::path path(target);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    // The same folder means the same file system, which rename needs. mkstemp overwrites the X's,
    // so pattern then holds the real name.
    std::string pattern = target + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) Fail("Não foi possível gravar o relatório na pasta \"" + folder + "\"");
    // The permissions of any new file, not the private ones of a temporary file.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // file 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    path_ = pattern;
  }
  ~FileBeside() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() {
    if (std::rename(path_.c_str(), target_.c_str()) != 0) Fail("Não foi possível gravar o relatório \"" + target_ + "\"");
    // An empty path tells the destructor that nothing is left to remove.
    path_.clear();
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw ReportError(what + ": " + std::strerror(errno) + ".");
  }
  std::string target_;
  std::string path_;
};

PdfOutputFactory& Installed() {
  static PdfOutputFactory factory;
  return factory;
}

}  // namespace

PdfOutputFactory SetPdfOutput(PdfOutputFactory factory) {
  PdfOutputFactory before = std::move(Installed());
  Installed() = std::move(factory);
  return before;
}

std::unique_ptr<PageSink> OpenPdfOutput(const std::string& path, const DocumentInfo& info) {
  if (!Installed()) throw ReportError("Este programa não grava relatórios em PDF.");
  return Installed()(path, info);
}

void WritePdfFile(const std::string& path, const DocumentInfo& info, const std::function<void(PageSink&)>& write) {
  FileBeside file(path);
  {
    // The inner block destroys the sink before the rename, so whatever it still writes or closes
    // then happens under the temporary name.
    const std::unique_ptr<PageSink> pdf = OpenPdfOutput(file.Path(), info);
    write(*pdf);
  }
  file.Keep();
}

}  // namespace korvo::report
