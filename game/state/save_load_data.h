#pragma once
// The protected value store. Most saved values are written twice: the plain text under their key and
// a check copy, scrambled with a key that belongs to this device, under the key followed by "mh". A
// value reads back only while the two agree, so a value edited by hand in the preference file or
// copied from another device reads as missing and the caller falls back to its default.
//
// Writes mark the store changed; the end of the frame writes it to disk once (see PreferenceStore).
#include <array>
#include <string>
#include <vector>

namespace SaveLoadData {

/// Size of the scrambling alphabet: ten digits, 26 lower-case and 26 upper-case letters, ",-./;".
inline constexpr int kAlphabetSize = 67;

/// The scrambling key. A fixed text until the profile is loaded; from then on the first five
/// characters of the device's unique identifier. Every protected read and write uses it.
extern std::string khoaBiMat;

/// The alphabet, one character per entry; a character's position is its index here.
extern const std::array<std::string, kAlphabetSize> banKyTu;

/// The key used before the profile is loaded (six characters of the alphabet).
inline constexpr const char* kKeyBeforeProfile = "Mz7;qK";

/// Writes `data` under `varName` (and its check copy when `MaHoa`); on disk at the end of the frame.
void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
/// The value under `varName`; with `MaHoa` only an intact value (plain and check copy agree), else "".
std::string LoadData(const std::string& varName, bool MaHoa);
/// Deletes `varName` and its check copy.
void DeleteVar(const std::string& varName);
/// Deletes every key of the store. The argument is not used.
void DeleteAllVar(const std::string& varName);

/// Scrambles `banro` with `khoa`; characters outside the alphabet are dropped.
std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
/// Unscrambles `banma` with `khoa`; characters outside the alphabet are dropped.
std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);
/// The alphabet positions of `khoa`, stretched (cut or repeated) to the length of `chuoi`. Key
/// characters outside the alphabet write nothing, so later positions move forward and the tail stays 0.
std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);

/// Position of a character in the alphabet, or -1.
int PositionInAlphabet(char c);

}  // namespace SaveLoadData
