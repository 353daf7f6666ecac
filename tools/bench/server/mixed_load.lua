-- The game's mix: nine list reads for each score post, on the same connections.
dofile(os.getenv("MZ_BENCH_DIR") .. "/wrk_common.lua")

local players = tonumber(os.getenv("MZ_PLAYERS") or "1000000")
local run = os.time()
local lists = {
  { "GetScoreKV.php", "table=useKorvala&limit=15&order=ScoreWeek" },
  { "GetScoreCountryKV.php", "table=useKorvala&limit=15&country=VN&order=ScoreWeek" },
  { "GetScoreRankKV.php", "table=useKorvala&limit=15&order=Score&minScore=1000000&maxScore=10000000" },
}

function good_reply(status, body)
  return status == 200 and body ~= "null" and body:sub(1, 6) ~= "Error:"
end

function request()
  counter = counter + 1
  if counter % 10 == 0 then
    local id = counter % 20 == 0 and ("seed-" .. math.random(0, players - 1))
      or ("mixed-" .. run .. "-" .. thread_id .. "-" .. counter)
    local score = math.random(100, 20000000)
    local body = "table=useKorvala&idUser=" .. id .. "&name=Mixed+" .. counter .. "&avatar=Null&score=" .. score ..
      "&scoreWeek=" .. math.floor(score / 2) .. "&country=VN&win=0&lose=0&fail=0"
    return wrk.format("POST", base .. "PostScoreKV.php", form_headers, body)
  end
  local list = lists[counter % #lists + 1]
  return wrk.format("POST", base .. list[1], form_headers, list[2])
end
