-- A static file of the content folder, for comparison with a list read of the same size.
dofile(os.getenv("MZ_BENCH_DIR") .. "/wrk_common.lua")

function request()
  return wrk.format("GET", base .. "AssetBundles/Android/terrainsdata")
end
