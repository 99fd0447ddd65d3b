// The PDF output. Drawing PDF needs the windowing toolkit, which this layer does not include:
// the toolkit's side installs the output (report/qt), and a program without it writes no PDF.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Page.h"

#include <functional>
#include <memory>
#include <string>

namespace korvo::report {

struct DocumentInfo {
  std::string title;
  std::string creator;
};

// Opens a PDF file for writing pages; throws ReportError when it cannot.
using PdfOutputFactory = std::function<std::unique_ptr<PageSink>(const std::string& path, const DocumentInfo& info)>;

// Installs the output (an empty function removes it); returns the one before.
KORVO_API PdfOutputFactory SetPdfOutput(PdfOutputFactory factory);
// Throws ReportError when no output is installed.
KORVO_API std::unique_ptr<PageSink> OpenPdfOutput(const std::string& path, const DocumentInfo& info);

// Writes a PDF file from the pages `write` hands to its sink (and finishes), first beside the
// file and then in its place: a failure (ReportError for the file, or whatever `write` throws)
// leaves no file behind, and an existing file as it was.
KORVO_API void WritePdfFile(const std::string& path, const DocumentInfo& info,
                            const std::function<void(PageSink&)>& write);

}  // namespace korvo::report
