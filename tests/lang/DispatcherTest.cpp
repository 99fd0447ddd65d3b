// The dispatcher switches every attached language component at once; either side may go first.
#include "platform/lang/Dispatcher.h"
#include "platform/lang/ELanguageError.h"
#include "platform/lang/LanguageClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace korvo::lang {
namespace {

// Records each language it is asked to show, e.g. "1;2;".
struct Screen : LanguageClient {
  explicit Screen(bool failing = false) : failing(failing) {}
  // Logs before it throws, so the log shows an attempt even when the switch fails.
  void ApplyLanguage(LanguageId language) override {
    log += std::to_string(language) + ";";
    if (failing) throw std::runtime_error("broken screen");
  }
  bool failing;
  std::string log;
};

// The names stand in id order: 1 is Portuguese, 2 Spanish and 3 English, which is how the logs
// below read.
TEST(Dispatcher, NamesTheThreeLanguagesAndStartsInPortuguese) {
  Dispatcher dispatcher("siLangDispatcher_Main");
  EXPECT_EQ(dispatcher.LanguageNames(),
            (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
  EXPECT_EQ(dispatcher.ActiveLanguage(), kPortuguese);
}

TEST(Dispatcher, AttachingTakesTheActiveLanguageAndSwitchingReachesEveryScreen) {
  Dispatcher dispatcher;
  dispatcher.SetActiveLanguage(kSpanish);
  Screen list, detail;
  // One screen attaches from its own side and the other through the dispatcher; both ways must
  // have the same effect. Each shows Spanish at once, hence the leading "2;" in the logs.
  list.SetDispatcher(&dispatcher);
  dispatcher.Attach(detail);
  dispatcher.SetActiveLanguage(kEnglish);
  EXPECT_EQ(list.log, "2;3;");
  EXPECT_EQ(detail.log, "2;3;");
  EXPECT_EQ(detail.ActiveLanguage(), kEnglish);
}

TEST(Dispatcher, DetachedScreenKeepsItsLanguage) {
  Dispatcher dispatcher;
  Screen screen;
  screen.SetDispatcher(&dispatcher);
  screen.SetDispatcher(nullptr);
  dispatcher.SetActiveLanguage(kEnglish);
  // The single entry comes from attaching; detaching neither applies a language again nor lets the
  // later switch through.
  EXPECT_EQ(screen.log, "1;");
  EXPECT_EQ(dispatcher.ClientCount(), 0u);
}

TEST(Dispatcher, LanguageThatDoesNotExistChangesNothing) {
  // The values just outside the valid range 1 to 3, and a negative one. The id is refused before
  // anything is applied, so the log keeps just the entry from attaching.
  for (LanguageId bad : {0, 4, -1}) {
    Dispatcher dispatcher;
    Screen screen;
    dispatcher.Attach(screen);
    EXPECT_THROW(dispatcher.SetActiveLanguage(bad), ELanguageError) << bad;
    EXPECT_THROW(screen.SetActiveLanguage(bad), ELanguageError) << bad;
    EXPECT_EQ(dispatcher.ActiveLanguage(), kPortuguese);
    EXPECT_EQ(screen.log, "1;");
  }
}

TEST(Dispatcher, ScreenFailingToSwitchDoesNotStopTheOthers) {
  Dispatcher dispatcher;
  Screen healthy1, broken(true), healthy2;
  dispatcher.Attach(healthy1);
  // Attaching applies the active language at once and would throw here, so the failure is held
  // back until the screen is attached.
  broken.failing = false;
  dispatcher.Attach(broken);
  broken.failing = true;
  dispatcher.Attach(healthy2);
  // The exception reaches the caller after the remaining screens have been switched: healthy2 was
  // attached behind the broken one and still gets "2;". The new language stays active despite the
  // error.
  EXPECT_THROW(dispatcher.SetActiveLanguage(kSpanish), std::runtime_error);
  EXPECT_EQ(healthy1.log, "1;2;");
  EXPECT_EQ(healthy2.log, "1;2;");
  EXPECT_EQ(dispatcher.ActiveLanguage(), kSpanish);
}

TEST(Dispatcher, EitherSideMayBeDestroyedFirst) {
  // Held by pointers so that the test decides the order of destruction. A dying screen leaves the
  // dispatcher's list, and a dying dispatcher clears the pointer in its screens, so neither side
  // keeps a dangling reference. The surviving screen can still switch on its own.
  auto dispatcher = std::make_unique<Dispatcher>();
  auto early = std::make_unique<Screen>();
  Screen late;
  dispatcher->Attach(*early);
  dispatcher->Attach(late);
  early.reset();
  EXPECT_EQ(dispatcher->ClientCount(), 1u);
  dispatcher.reset();
  EXPECT_EQ(late.GetDispatcher(), nullptr);
  late.SetActiveLanguage(kEnglish);
  EXPECT_EQ(late.log, "1;3;");
}

}  // namespace
}  // namespace korvo::lang
