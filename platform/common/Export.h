// Symbol visibility for libkorvo_platform.so. Host and module load the same copy, so every
// class whose exceptions or objects cross the library boundary is marked KORVO_API: one
// typeinfo per process lets the host catch what the module throws.
#pragma once

#define KORVO_API __attribute__((visibility("default")))
