#pragma once
// The requests to the score server as resumable routines: a component starts one with
// StartCoroutine and gets the outcome through its callback. Every routine waits the same way: it
// checks every `requestTime` seconds until `maxTime` seconds of checking have passed, then waits for
// the reply however long it takes while the server keeps sending; one that sends nothing for the
// web request's stall limit ends the request as a failure. Nothing is given up early or sent twice.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/net/web_request.h"
#include "game/online/score_protocol.h"

namespace online {

inline constexpr float kRequestTime = 0.1f;
inline constexpr float kMaxTime = 10.0f;

/// Waits for `request` as described above.
mz::Routine WaitForReply(std::shared_ptr<mz::WebRequest> request, float requestTime = kRequestTime,
                         float maxTime = kMaxTime);

/// Posts a best score; `onDone(true)` only for a reply of exactly "Done". A device whose id is
/// "Null" sends nothing and counts as done.
mz::Routine PostScore(std::string url, ScorePost post, std::function<void(bool)> onDone);
/// The special-mode score post; the reply is not read.
mz::Routine PostScoreDC(std::string url, ScorePost post);
/// Any form post whose reply text is wanted (empty text on failure, with ok = false).
mz::Routine PostForText(std::string url, mz::WebForm form, std::function<void(const std::string&, bool)> onReply);
/// A list request; no usable reply gives an empty list.
mz::Routine PostForList(std::string url, mz::WebForm form,
                        std::function<void(const std::vector<LeaderboardRow>&)> onRows);
/// A plain GET whose reply text is wanted.
mz::Routine GetText(std::string url, std::function<void(const std::string&, bool)> onReply);
/// An avatar picture: used only when the request ended without error, the address is not "Null"
/// and a picture arrived; it is cut to at most 128 x 128 from the lower-left corner.
mz::Routine LoadPicture(std::string url, std::function<void(std::optional<mz::Picture>)> onPicture);

}  // namespace online
