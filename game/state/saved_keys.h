#pragma once
// The table of saved keys: every key the game keeps in the preference store, with the field it
// holds, how the field is written as text, what an absent value reads as, whether it is protected
// (a plain copy and a check copy, see save_load_data.h) or a plain integer, and the routine that
// writes it. The table drives the load pass of a launch (its order is the load order), the save
// routines of Modules, the default of every absent key and the drop of old keys on a new data
// version.
//
// A new saved value is one row in saved_keys.cpp, and one line in save_routines.inc when it brings
// its own save routine:
//
//   {.key = "SaveMagnets", .codec = Codec::kInt, .field = &Modules::totalMagnets, .fallback = "0",
//    .writtenBy = "SaveMagnets"},
//
// Every stored text is what the game wrote before the table existed, byte for byte, so old
// profiles load unchanged.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "game/state/modules_types.h"

namespace SavedKeys {

enum class Kind {
  kProtected,  // the text under the key and its check copy under key + "mh"
  kPlainInt,   // a platform integer, no check copy
};

/// How the field is written as text (protected keys) and read back.
enum class Codec {
  kInt,                // decimal text, read with IntParseFast
  kRoundedScore,       // a float saved rounded to the nearest integer
  kText,               // the text as it is
  kList,               // elements joined with ";"; a saved "" reads as the fallback list
  kListOrEmpty,        // the same, but "" (or no value) is an empty list
  kSignedThousandths,  // a float times 1000, rounded, with a leading "-" when negative
  kLanguageCode,       // the language index as its short code ("EN"); an unknown code keeps the index
  kIntTriple,          // three integers joined with ";"; fewer than three parts read as the fallback
  kDate,               // day, month and year joined with ";" (today's date when written)
  kIntList,            // integers joined with ";" (the task flags)
  kDateTime,           // six plain integers, key + "Year" ... key + "Second" (a key family)
};

/// When the key is read.
enum class Load {
  kLoadPass,  // by Modules::LoadDataSave, in table order
  kOwner,     // by the module that owns it (the launch counter, the task ladder, the country, ...)
  kNever,     // written only
};

using StringList = Modules::StringList;
using Field = std::variant<std::monostate, int*, float*, std::string*, StringList*, std::array<int*, 3>>;

struct SavedKey {
  const char* key;
  Kind kind = Kind::kProtected;
  Codec codec = Codec::kInt;
  Field field;                      // where the value lives; none for keys no field holds
  const char* fallback = nullptr;   // what an absent or failing value reads as; null keeps the field
  const char* writtenBy = nullptr;  // the save routine (or the owner) that writes it
  Load load = Load::kLoadPass;
  bool dropOnNewVersion = false;    // deleted, both copies, when the data version changes
  /// Replaces the plain read in the load pass, for keys whose load does more than read.
  void (*loadStep)(const SavedKey&) = nullptr;
  /// A fallback that depends on the state at load time (wins over `fallback`).
  const char* (*fallbackNow)() = nullptr;
  /// True for a key family: every key that begins with `key` (the task counters "SaveTask114").
  bool family = false;
};

/// Every row, in load order.
const std::vector<SavedKey>& All();
/// The row of `key`; asserts (and gives a harmless empty row) when there is none.
const SavedKey& Find(const std::string& key);

/// The field of the row as the text that is saved for it.
std::string Encode(const SavedKey& row);
/// Writes the row's field under its key (plain and check copy, or the plain integer).
void Save(const SavedKey& row);
/// Reads the row's key into its field: the stored text when it reads, else the fallback, else the
/// field keeps its value.
void Read(const SavedKey& row);
/// Read, or the row's own load step when it has one.
void Load(const SavedKey& row);

/// Saves every row the routine `name` writes (the save routines of Modules call this).
void SaveRoutine(const char* name);
/// The load pass: every row with Load::kLoadPass, in table order.
void LoadAll();
/// Deletes, both copies, every row marked to go when the data version changes.
void DropOldKeys();

}  // namespace SavedKeys
