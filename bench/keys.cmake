tavo_benchmark(keys_bench
  SOURCES keys_bench.cpp
  DEPS tavo_test_support)
