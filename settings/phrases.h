#pragma once
// Numbers of the phrases of the dictionary (section "words" of "language.ini")
// that the program composes its texts from, by what each one says.
constexpr int kPhraseWaningMoon = 5;
constexpr int kPhraseWaxingMoon = 6;
constexpr int kPhraseLatitude = 8;
constexpr int kPhraseLongitude = 9;
constexpr int kPhraseAm = 23;
constexpr int kPhrasePm = 24;
constexpr int kPhraseNorth = 137;
constexpr int kPhraseEast = 138;
constexpr int kPhraseSouth = 139;
constexpr int kPhraseWest = 140;
constexpr int kPhraseFullMoon = 184;
constexpr int kPhraseNewMoon = 185;
constexpr int kPhraseLunarEclipse = 194;  // the Moon touches the Earth's shadow
constexpr int kPhraseSolarEclipse = 195;  // the discs of the Sun and the Moon overlap
