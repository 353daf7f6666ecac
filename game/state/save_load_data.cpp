#include "game/state/save_load_data.h"

#include "engine/prefs/preference_store.h"

namespace SaveLoadData {
namespace {

constexpr const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;";
static_assert(sizeof(kAlphabet) - 1 == kAlphabetSize);

std::array<std::string, kAlphabetSize> MakeAlphabet() {
  std::array<std::string, kAlphabetSize> a;
  for (int i = 0; i < kAlphabetSize; ++i) a[static_cast<size_t>(i)] = std::string(1, kAlphabet[i]);
  return a;
}

// Byte -> position, -1 outside the alphabet. Bytes of multi-byte characters are all outside.
struct PositionTable {
  std::array<int, 256> at{};
  PositionTable() {
    at.fill(-1);
    for (int i = 0; i < kAlphabetSize; ++i) at[static_cast<unsigned char>(kAlphabet[i])] = i;
  }
};
const PositionTable& Positions() {
  // Built on first use, so a call made while another source file initializes its statics still
  // finds a filled table.
  static const PositionTable table;
  return table;
}

const std::string kCheckSuffix = "mh";

}  // namespace

std::string khoaBiMat = kKeyBeforeProfile;
const std::array<std::string, kAlphabetSize> banKyTu = MakeAlphabet();

int PositionInAlphabet(char c) { return Positions().at[static_cast<unsigned char>(c)]; }

std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
  const size_t n = chuoi.size();
  const size_t m = khoa.size();
  std::vector<int> positions(n, 0);
  // An empty key has nothing to stretch; every position stays 0 (the text is then left as it is).
  if (n == 0 || m == 0) return positions;
  std::string stretched;
  if (m > n) {
    stretched = khoa.substr(0, n);
  } else if (m < n) {
    stretched.reserve(n);
    for (size_t r = 0; r < n / m; ++r) stretched += khoa;
    // The rest after the whole copies: a text of 8 and a key of 5 give one copy plus the key's
    // first 3 characters.
    stretched += khoa.substr(0, n - (n / m) * m);
  } else {
    stretched = khoa;
  }
  size_t next = 0;
  for (char c : stretched) {
    int p = PositionInAlphabet(c);
    // Only a key character of the alphabet takes a slot: the key "a b" over a text of three gives
    // 10, 11, 0.
    if (p >= 0) positions[next++] = p;
  }
  return positions;
}

std::string MaHoaVigenere(const std::string& banro, const std::string& khoa) {
  const std::vector<int> k = ViTriPhanTuKhoa(banro, khoa);
  std::string out;
  out.reserve(banro.size());
  for (size_t i = 0; i < banro.size(); ++i) {
    int p = PositionInAlphabet(banro[i]);
    if (p < 0) continue;
    // With the key "Mz7;qK", "ab" becomes "WK": 10 + 48 = 58 and 11 + 35 = 46. A sum past 66
    // wraps: ";" under "M" gives 114 % 67 = 47, which is "L".
    out += kAlphabet[(p + k[i]) % kAlphabetSize];
  }
  return out;
}

std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
  const std::vector<int> k = ViTriPhanTuKhoa(banma, khoa);
  std::string out;
  out.reserve(banma.size());
  for (size_t i = 0; i < banma.size(); ++i) {
    int c = PositionInAlphabet(banma[i]);
    if (c < 0) continue;
    int p = c - k[i];
    // Undoes the wrap: "L" under "M" gives 47 - 48 = -1, which becomes 66, the ";" again.
    if (p < 0) p += kAlphabetSize;
    out += kAlphabet[p];
  }
  return out;
}

void SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
  mz::PreferenceStore& store = mz::PreferenceStore::Get();
  store.SetString(varName, data);
  if (MaHoa) store.SetString(varName + kCheckSuffix, MaHoaVigenere(data, khoaBiMat));
  store.MarkDirty();
}

std::string LoadData(const std::string& varName, bool MaHoa) {
  const mz::PreferenceStore& store = mz::PreferenceStore::Get();
  std::string plain = store.GetString(varName, "");
  if (!MaHoa) return plain;
  std::string check = store.GetString(varName + kCheckSuffix, "");
  // An empty protected value cannot be told from a missing one; both read as "".
  if (plain.empty() || check.empty()) return "";
  return GiaiMaVigenere(check, khoaBiMat) == plain ? plain : "";
}

void DeleteVar(const std::string& varName) {
  mz::PreferenceStore& store = mz::PreferenceStore::Get();
  store.DeleteKey(varName);
  store.DeleteKey(varName + kCheckSuffix);
  store.MarkDirty();
}

void DeleteAllVar(const std::string& /*varName*/) {
  mz::PreferenceStore& store = mz::PreferenceStore::Get();
  store.DeleteAll();
  store.MarkDirty();
}

}  // namespace SaveLoadData
