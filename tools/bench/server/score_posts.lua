-- Score posts as the game sends them: half from players already on the board (their best is kept),
-- half from new players.
dofile(os.getenv("MZ_BENCH_DIR") .. "/wrk_common.lua")

local players = tonumber(os.getenv("MZ_PLAYERS") or "1000000")
local run = os.time()

function good_reply(status, body)
  return status == 200 and body == "Done"
end

function request()
  counter = counter + 1
  local id
  if counter % 2 == 0 then
    id = "seed-" .. math.random(0, players - 1)
  else
    id = "load-" .. run .. "-" .. thread_id .. "-" .. counter
  end
  local score = math.random(100, 20000000)
  local body = "table=useKorvala&idUser=" .. id .. "&name=Load+runner+" .. counter ..
    "&avatar=http%3A%2F%2F127.0.0.1%2FHoltmire%2FQuendar%2FAvatars%2F002.jpg&score=" .. score ..
    "&scoreWeek=" .. math.floor(score / 2) .. "&country=VN&win=0&lose=0&fail=0"
  return wrk.format("POST", base .. "PostScoreKV.php", form_headers, body)
end
