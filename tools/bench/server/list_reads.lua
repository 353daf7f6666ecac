-- List reads as the game sends them: world, country, league and special-mode lists of 15 rows.
dofile(os.getenv("MZ_BENCH_DIR") .. "/wrk_common.lua")

local lists = {
  { "GetScoreKV.php", "table=useKorvala&limit=15&order=ScoreWeek" },
  { "GetScoreCountryKV.php", "table=useKorvala&limit=15&country=VN&order=ScoreWeek" },
  { "GetScoreCountryKV.php", "table=useKorvala&limit=15&country=HR&order=ScoreWeek" },
  { "GetScoreRankKV.php", "table=useKorvala&limit=15&order=Score&minScore=10000000" },
  { "GetScoreRankKV.php", "table=useKorvala&limit=15&order=Score&minScore=1000000&maxScore=10000000" },
  { "GetScoreRankKV.php", "table=useKorvala&limit=15&order=Score&minScore=500000&maxScore=1000000" },
  { "GetScoreRankKV.php", "table=useKorvala&limit=15&order=Score&minScore=100000&maxScore=500000" },
  { "GetDCScoreKV.php", "table=useKorvala&limit=15&order=ScoreDoge" },
}

function good_reply(status, body)
  return status == 200 and body ~= "null" and body:sub(1, 6) ~= "Error:"
end

function request()
  counter = counter + 1
  local list = lists[(counter + thread_id) % #lists + 1]
  return wrk.format("POST", base .. list[1], form_headers, list[2])
end
