// The clock the window gives the program: hall-of-fame entries are dated
// with the player's own calendar date, whatever the time of day in UTC.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cstdlib>
#include <ctime>

#include "app/main_window.h"
#include "persist/hall_of_fame.h"

namespace tavoru {
namespace {

class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(HostClock, TheDateIsLocalAndTheTimeOfDayUtc) {
  struct Case {
    const char* tz;  // POSIX form: "XYZ-1" is one hour east of Greenwich
    const char* utc;
    const char* recordDate;
  };
  const std::vector<Case> cases = {
      {"UTC0", "2026-12-12T23:30:00", "12/12/26"},
      {"XYZ-1", "2026-12-12T23:30:00", "13/12/26"},   // already tomorrow in Paris
      {"XYZ+5", "2026-12-13T02:00:00", "12/12/26"},   // still yesterday in New York
      {"XYZ-14", "2026-12-31T10:00:00", "01/01/27"},  // a new year first in the Pacific
      {"XYZ+12", "2027-01-01T11:59:00", "31/12/26"},
      {"XYZ-5:30", "2026-06-30T18:29:00", "30/06/26"},
      {"XYZ-5:30", "2026-06-30T18:30:00", "01/07/26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.utc);
    ZoneGuard zone(c.tz);
    const QDateTime when = QDateTime::fromString(QString(c.utc) + "Z", Qt::ISODate);
    ASSERT_TRUE(when.isValid());
    const TimeOfDay t = TimeOfDayAt(when);
    EXPECT_EQ(RecordDate(t), c.recordDate);
    // The time of day, which seeds the deals, stays in UTC.
    EXPECT_EQ(t.hour, when.toUTC().time().hour());
    EXPECT_EQ(t.minute, when.toUTC().time().minute());
  }
}

}  // namespace
}  // namespace tavoru
