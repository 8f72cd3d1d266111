SAINT V8.40A  integration listing
Current XYZ spot size:  0.900  0.900  0.700
