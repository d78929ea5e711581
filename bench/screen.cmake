tavo_benchmark(screen_bench
  SOURCES screen_bench.cpp
  DEPS tavo_screen tavo_frontend_script)
