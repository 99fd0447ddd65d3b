// The main of the PDF tests: the output needs a Qt application, never a screen.
#include "platform/report/qt/PdfPageSink.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const korvo::report::qt::PdfSupport pdf;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
