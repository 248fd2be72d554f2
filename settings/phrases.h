#pragma once
// Numbers of the phrases of the dictionary (section "words" of "language.ini")
// that the program composes its texts from, by what each one says.
constexpr int kPhraseSun = 1;
constexpr int kPhraseMoon = 2;
constexpr int kPhraseMorning = 3;    // the date strip's side before noon
constexpr int kPhraseAfternoon = 4;  // the date strip's side after noon
constexpr int kPhraseWaningMoon = 5;
constexpr int kPhraseWaxingMoon = 6;
constexpr int kPhraseLatitude = 8;
constexpr int kPhraseLongitude = 9;
constexpr int kPhraseAm = 23;
constexpr int kPhrasePm = 24;
constexpr int kPhraseSunrise = 73;
constexpr int kPhraseSunset = 74;
constexpr int kPhraseMoonrise = 75;
constexpr int kPhraseMoonset = 76;
constexpr int kPhraseJulianDay = 80;
constexpr int kPhraseNorth = 137;
constexpr int kPhraseEast = 138;
constexpr int kPhraseSouth = 139;
constexpr int kPhraseWest = 140;
constexpr int kPhraseMoonBelowHorizon = 141;
constexpr int kPhraseHour = 148;
constexpr int kPhraseHourDialHint = 154;
constexpr int kPhraseFullMoon = 184;
constexpr int kPhraseNewMoon = 185;
constexpr int kPhraseLunarEclipse = 194;  // the Moon touches the Earth's shadow
constexpr int kPhraseSolarEclipse = 195;  // the discs of the Sun and the Moon overlap
constexpr int kPhraseSunReceding = 196;
constexpr int kPhraseSunApproaching = 197;
constexpr int kPhraseSunDistance = 199;
constexpr int kPhraseAboveHorizon = 202;
constexpr int kPhraseSkyProgramHint = 212;  // over the Moon: its click starts the sky program
constexpr int kPhraseOneLine = 253;         // a place label of one line
constexpr int kPhraseZoomHint = 260;        // the map view's hint: click and right-click
