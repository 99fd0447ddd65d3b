// Modal results and message-box answers, with the values screens compare against.
#pragma once

namespace korvo::ui {

namespace mr {
inline constexpr int None = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int All = 8;
inline constexpr int NoToAll = 9;
inline constexpr int YesToAll = 10;
inline constexpr int Close = 11;
inline constexpr int Help = 12;
}  // namespace mr

}  // namespace korvo::ui
