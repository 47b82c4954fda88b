<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>CountdownWidget</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>倒计时
3,2,1
开始录制</source>
        <translation>카운트다운
3,2,1
녹화 시작</translation>
    </message>
    <message>
        <source>倒计时
3</source>
        <translation>카운트다운
3</translation>
    </message>
    <message>
        <source>倒计时
2</source>
        <translation>카운트다운
2</translation>
    </message>
    <message>
        <source>倒计时
1</source>
        <translation>카운트다운
1</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>녹화 시작</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Errno...</source>
        <translation>Errno... 자료실 폴더가 설정되지 않았습니다. 먼저 메인 프로그램의 설정에서 폴더를 선택해 주세요.</translation>
    </message>
    <message>
        <source>程序运行中！</source>
        <translation>프로그램이 이미 실행 중입니다!</translation>
    </message>
</context>
<context>
    <name>RecordCtrl</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>等待录制:</source>
        <translation>녹화 대기:</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>正在录制</source>
        <translation>녹화 중</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>녹화 시작</translation>
    </message>
    <message>
        <source>暂停录制</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>保存结果</source>
        <translation>저장 결과</translation>
    </message>
    <message>
        <source>视频录制失败！请重新录制</source>
        <translation>동영상 녹화에 실패했습니다! 다시 녹화해 주세요.</translation>
    </message>
</context>
<context>
    <name>RecordWidget</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>正在停止录像，请稍后...</source>
        <translation>녹화를 중지하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>녹화 시작</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>복원</translation>
    </message>
</context>
<context>
    <name>Sollun</name>
    <message>
        <source>A recording is already running.</source>
        <translation>이미 녹화가 진행 중입니다.</translation>
    </message>
    <message>
        <source>No file name for the recording.</source>
        <translation>녹화 파일 이름이 없습니다.</translation>
    </message>
    <message>
        <source>Monitor %1 does not exist.</source>
        <translation>모니터 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The recording region lies outside monitor %1.</source>
        <translation>녹화 영역이 모니터 %1 밖에 있습니다.</translation>
    </message>
    <message>
        <source>Screen recording is not supported on a Wayland session yet; please log in to an X11 session.</source>
        <translation>Wayland 세션에서는 아직 화면 녹화를 지원하지 않습니다. X11 세션으로 로그인해 주세요.</translation>
    </message>
    <message>
        <source>No X11 display to record.</source>
        <translation>녹화할 X11 디스플레이가 없습니다.</translation>
    </message>
</context>
</TS>