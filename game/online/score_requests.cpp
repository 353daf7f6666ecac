/*
 * Sends the score-server requests and hands each outcome to a callback, which may be left empty.
 * The posts and GetText create the request, wait in WaitForReply and then judge it; LoadPicture
 * polls by itself. Arguments are taken by value because a routine outlives the call that started
 * it, and references to the caller's temporaries would dangle after the first wait.
 */
#include "game/online/score_requests.h"

namespace online {

mz::Routine WaitForReply(std::shared_ptr<mz::WebRequest> request, float requestTime, float maxTime) {
  // Adds up the requested pauses rather than measured time: with 0.1 and 10 this makes about 100
  // checks before the open-ended wait takes over.
  float elapsed = 0;
  while (!request->done() && elapsed < maxTime) {
    co_await mz::Seconds(requestTime);
    elapsed += requestTime;
  }
  if (!request->done()) {
    mz::Until finished([request] { return request->done(); });
    co_await finished;
  }
}

mz::Routine PostScore(std::string url, ScorePost post, std::function<void(bool)> onDone) {
  // Reporting true lets the caller treat the score as dealt with, although no request was made.
  if (post.idUser == "Null") {
    if (onDone) onDone(true);
    co_return;
  }
  auto r = mz::WebRequest::Post(url, FormPostScore(post));
  auto reply = WaitForReply(r);
  co_await reply;
  if (onDone) onDone(!r->isError() && r->text() == "Done");
}

mz::Routine PostScoreDC(std::string url, ScorePost post) {
  if (post.idUser == "Null") co_return;
  auto r = mz::WebRequest::Post(url, FormPostScoreDC(post));
  auto reply = WaitForReply(r);
  co_await reply;
}

mz::Routine PostForText(std::string url, mz::WebForm form, std::function<void(const std::string&, bool)> onReply) {
  auto r = mz::WebRequest::Post(url, form);
  auto reply = WaitForReply(r);
  co_await reply;
  static const std::string kNone;
  if (onReply) onReply(r->isError() ? kNone : r->text(), !r->isError());
}

mz::Routine PostForList(std::string url, mz::WebForm form,
                        std::function<void(const std::vector<LeaderboardRow>&)> onRows) {
  auto r = mz::WebRequest::Post(url, form);
  auto reply = WaitForReply(r);
  co_await reply;
  if (onRows) onRows(r->isError() ? std::vector<LeaderboardRow>{} : ParseLeaderboard(r->text()));
}

mz::Routine GetText(std::string url, std::function<void(const std::string&, bool)> onReply) {
  auto r = mz::WebRequest::Get(url);
  auto reply = WaitForReply(r);
  co_await reply;
  static const std::string kNone;
  if (onReply) onReply(r->isError() ? kNone : r->text(), !r->isError());
}

mz::Routine LoadPicture(std::string url, std::function<void(std::optional<mz::Picture>)> onPicture) {
  if (url.empty() || url == "Null") {
    // The callback runs here too, so a caller waiting for a picture gets an answer even without an
    // address.
    if (onPicture) onPicture(std::nullopt);
    co_return;
  }
  auto r = mz::WebRequest::Get(url);
  while (!r->done()) co_await mz::Seconds(kRequestTime);
  std::optional<mz::Picture> pic;
  if (!r->isError())
    if (auto decoded = r->DecodePicture()) pic = CropAvatar(*decoded);
  if (onPicture) onPicture(std::move(pic));
}

}  // namespace online
