-- Shared by the wrk scripts: counts replies the game would not accept and prints one summary line
-- that run_server_bench.sh reads. Each wrk thread runs its own copy of the script.
base = os.getenv("MZ_BASE") or "/Holtmire/Quendar/"
form_headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }

local threads = {}

function setup(thread)
  thread:set("thread_id", #threads)
  table.insert(threads, thread)
end

function init(args)
  bad = 0
  counter = 0
  math.randomseed(os.time() + thread_id * 7919)
end

-- Overridden by a script whose good reply is more specific.
function good_reply(status, body)
  return status == 200
end

function response(status, headers, body)
  if not good_reply(status, body) then
    bad = bad + 1
  end
end

function done(summary, latency, requests)
  local total_bad = 0
  for _, thread in ipairs(threads) do
    total_bad = total_bad + thread:get("bad")
  end
  local errors = summary.errors
  io.write(string.format(
    "MZ requests=%d seconds=%.2f rps=%.0f p50_us=%d p99_us=%d max_us=%d bad_replies=%d socket_errors=%d\n",
    summary.requests, summary.duration / 1e6, summary.requests / (summary.duration / 1e6),
    latency:percentile(50), latency:percentile(99), latency.max, total_bad,
    errors.connect + errors.read + errors.write + errors.timeout))
end
