tavo_benchmark(month_block_bench
  SOURCES month_block_bench.cpp
  DEPS tavo_calendar)
