#pragma once
// The members of an enumeration in ascending order of value, for Extensions::RandomEnumValue. The owner
// of an enumeration specialises it beside the enumeration:
//   template <> struct EnumValues<MusicClips> { static constexpr std::array<MusicClips, 2> values{...}; };
template <class T> struct EnumValues;
