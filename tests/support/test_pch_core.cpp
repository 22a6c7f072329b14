void veltrano_test_pch_core() {}
