-- The world list of 15 rows only, to compare with a static file of the same size.
dofile(os.getenv("MZ_BENCH_DIR") .. "/wrk_common.lua")

function good_reply(status, body)
  return status == 200 and body ~= "null" and body:sub(1, 6) ~= "Error:"
end

function request()
  return wrk.format("POST", base .. "GetScoreKV.php", form_headers, "table=useKorvala&limit=15&order=ScoreWeek")
end
