tavo_benchmark(print_bench
  SOURCES print_bench.cpp
  DEPS tavo_print)
