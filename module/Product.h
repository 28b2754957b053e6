// Product.h: the words every product path, name and version line is made of.
// Install and user folders, the registry key, the menu group and the About line are built from these.
#pragma once

inline constexpr const wchar_t* kProductWord = L"Kroja";   // product folder, edition folder, menu prefix
inline constexpr const wchar_t* kVersionFolder = L"2017";
inline constexpr const wchar_t* kVendorKey = L"SOFTWARE\\KALVORY\\";
inline constexpr const wchar_t* kVendorFolder = L"\\Kalvory\\";
inline constexpr const wchar_t* kVersion = L"2017.0.3";
inline constexpr const wchar_t* kReleaseDate = L"Jan 31 2017";
